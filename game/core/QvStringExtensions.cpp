/*
 * Converts text to colors and between naming styles. AddSpacesToSentence finds the word borders,
 * and both ToCamelCase and EnumToString build on it.
 */
#include "game/core/QvStringExtensions.h"

#include <cctype>
#include <regex>

#include "platform/ui/ColorUtility.h"

namespace {

// The cast matters because toupper and tolower are undefined for negative char values.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

platform::Color QvStringExtensions::ToColor(std::string_view that) {
  platform::Color color = platform::Color::clear();
  if (!platform::ColorUtility::TryParseHtmlString(that, color)) return platform::Color::clear();
  return color;
}

std::string QvStringExtensions::ToCapitalize(std::string_view that) {
  std::string out(that);
  if (!out.empty()) out[0] = Upper(out[0]);
  return out;
}

std::string QvStringExtensions::AddSpacesToSentence(std::string_view that) {
  static const std::regex lowerThenUpper("([a-z])([A-Z])");
  // Splits only where a lowercase letter meets an uppercase one: "myHTTPServer" becomes "my
  // HTTPServer".
  return std::regex_replace(std::string(that), lowerThenUpper, "$1 $2");
}

std::string QvStringExtensions::ToCamelCase(std::string_view that) {
  const std::string spaced = AddSpacesToSentence(that);
  std::string joined;
  size_t from = 0;
  for (;;) {
    const size_t at = spaced.find(' ', from);
    const std::string word = spaced.substr(from, at == std::string::npos ? at : at - from);
    // Skips the empty words that repeated spaces produce. "helloWorld again" is joined as
    // "HelloWorldAgain", and the last step lowers its first letter.
    if (!word.empty()) joined += Upper(word[0]) + word.substr(1);
    if (at == std::string::npos) break;
    from = at + 1;
  }
  if (!joined.empty()) joined[0] = Lower(joined[0]);
  return joined;
}

std::string QvStringExtensions::EnumToString(std::string_view that) {
  std::string sentence = AddSpacesToSentence(that);
  // Lowers everything first, so only the first letter ends up capital: "SelectPower" gives "Select
  // power".
  for (char& c : sentence) c = Lower(c);
  return ToCapitalize(sentence);
}
