#pragma once
// Letter case of UTF-8 text for the toolbox's text helpers: ASCII, Latin-1 and Latin Extended-A, the letters of
// the languages the game ships. Other characters, and bytes that are not UTF-8, are kept as they are.

#include <string>
#include <string_view>

namespace TextCase {

std::string Lower(std::string_view text);
std::string Upper(std::string_view text);
// Only the first character changes.
std::string UpperFirst(std::string_view text);
std::string LowerFirst(std::string_view text);
// The code points of the text; a byte that does not start a whole UTF-8 sequence counts as one on its own.
std::u32string CodePoints(std::string_view text);

}  // namespace TextCase
