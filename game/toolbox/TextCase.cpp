/*
 * Changes the case of UTF-8 text without a locale, for ASCII, Latin-1 and Latin Extended-A
 * letters; other characters pass through unchanged. Mapped decodes one character at a time with
 * SequenceLength, maps it with LowerOf or UpperOf and writes it back with Append, while bytes that
 * form no well-formed sequence are copied as they are. CodePoints uses the same decoder but
 * returns the numbers.
 */
#include "game/toolbox/TextCase.h"

namespace TextCase {

namespace {

// Length of the well-formed sequence at text[i], 0 when there is none.
size_t SequenceLength(std::string_view text, size_t i, char32_t& cp) {
  const auto c = static_cast<unsigned char>(text[i]);
  // The lead byte's top bits give the length; a continuation byte in this place gives 0, as does a
  // sequence cut off by the end of the text.
  const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  // The mask keeps the lead byte's payload bits. For C3 A9 the length is 2, C3 & 1F is 3, and
  // adding the six bits 29 gives E9.
  cp = length == 1 ? c : c & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next >> 6) != 0x2) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  return length;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// In Latin Extended-A the capital and small letter sit side by side; in two runs the capital is the odd one.
bool CapitalIsOdd(char32_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }
// Letters of the block without a partner of the other case in it (dotted and dotless i, kra, n-apostrophe, long s).
bool Unpaired(char32_t c) { return c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c >= 0x17F; }

char32_t LowerOf(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no small form.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  // 0x100 is even and outside the odd runs, so it gives 0x101; 0x139 is odd and inside one, so it
  // gives 0x13A.
  if (c >= 0x100 && c < 0x180 && !Unpaired(c) && (c % 2 == 1) == CapitalIsOdd(c)) return c + 1;
  return c;
}

char32_t UpperOf(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  // The capital of 0xFF lies outside Latin-1, so the fixed distance of 0x20 does not apply.
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c < 0x180 && !Unpaired(c) && (c % 2 == 1) != CapitalIsOdd(c)) return c - 1;
  return c;
}

// count is in characters, not bytes, and a malformed byte counts as one; what follows the first
// count characters is appended unchanged.
template <class Map>
std::string Mapped(std::string_view text, size_t count, Map map) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  for (size_t done = 0; i < text.size() && done < count; ++done) {
    char32_t cp = 0;
    if (const size_t length = SequenceLength(text, i, cp); length > 0) {
      Append(out, map(cp));
      i += length;
    } else {
      out += text[i++];
    }
  }
  out.append(text.substr(i));
  return out;
}

}  // namespace

// The byte count is never below the character count, so it covers the whole text.
std::string Lower(std::string_view text) { return Mapped(text, text.size(), LowerOf); }
std::string Upper(std::string_view text) { return Mapped(text, text.size(), UpperOf); }
std::string UpperFirst(std::string_view text) { return Mapped(text, 1, UpperOf); }
std::string LowerFirst(std::string_view text) { return Mapped(text, 1, LowerOf); }

std::u32string CodePoints(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const size_t length = SequenceLength(text, i, cp);
    // A malformed byte becomes the code point of its own value and the loop moves on by one, so no
    // input is dropped and the loop ends.
    out += length > 0 ? cp : static_cast<char32_t>(static_cast<unsigned char>(text[i]));
    i += length > 0 ? length : 1;
  }
  return out;
}

}  // namespace TextCase
