#pragma once
// Small text helpers every layer uses.

#include <string_view>

namespace platform {

// The text without the blanks at either end: space, tab, line feed, carriage return, form feed, vertical tab
// (what std::isspace takes in the "C" locale). Points into text.
inline std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\r\f\v";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace platform
