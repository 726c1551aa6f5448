/*
 * Parses colour texts and reshapes names; the name functions build on AddSpacesToSentence and on
 * the case mapping in TextCase.
 */
#include "game/toolbox/QvStringExtensions.h"

#include <regex>

#include "game/toolbox/TextCase.h"
#include "platform/ui/ColorUtility.h"

platform::Color QvStringExtensions::ToColor(std::string_view that) {
  platform::Color color = platform::Color::clear();
  if (!platform::ColorUtility::TryParseHtmlString(that, color)) return platform::Color::clear();
  return color;
}

std::string QvStringExtensions::ToCapitalize(std::string_view that) { return TextCase::UpperFirst(that); }

std::string QvStringExtensions::AddSpacesToSentence(std::string_view that) {
  // Only a lower-case letter directly before a capital makes a break: "myHTTPPort" gives "my
  // HTTPPort", and "Level2Boss" stays whole.
  static const std::regex lowerThenUpper("([a-z])([A-Z])");
  return std::regex_replace(std::string(that), lowerThenUpper, "$1 $2");
}

std::string QvStringExtensions::ToCamelCase(std::string_view that) {
  const std::string spaced = AddSpacesToSentence(that);
  std::string joined;
  size_t from = 0;
  for (;;) {
    const size_t at = spaced.find(' ', from);
    // Without a further space the count is npos and takes the rest. After a trailing space, from
    // equals the size and substr gives an empty word.
    const std::string word = spaced.substr(from, at == std::string::npos ? at : at - from);
    joined += TextCase::UpperFirst(word);
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return TextCase::LowerFirst(joined);
}

std::string QvStringExtensions::EnumToString(std::string_view that) {
  // Spaces go in before lowering, which would erase the capitals that mark the word breaks.
  return ToCapitalize(TextCase::Lower(AddSpacesToSentence(that)));
}
