/*
 * Turns colour text into a Color and a Color back into hex digits. Parsing sends both '#' text and
 * looked-up names through one hex parser, so a name gives the same result as its digits. Writing
 * clamps and rounds each channel to a byte first.
 */
#include "platform/ui/ColorUtility.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace platform {

namespace {

// Returns 0 to 15, or -1 for a character that is no hex digit.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Named {
  const char* name;
  const char* hex;
};
constexpr Named kNames[] = {
    {"red", "ff0000"},    {"cyan", "00ffff"},   {"blue", "0000ff"},    {"darkblue", "0000a0"}, {"lightblue", "add8e6"},
    {"purple", "800080"}, {"yellow", "ffff00"}, {"lime", "00ff00"},    {"fuchsia", "ff00ff"},  {"white", "ffffff"},
    {"silver", "c0c0c0"}, {"grey", "808080"},   {"gray", "808080"},    {"black", "000000"},    {"orange", "ffa500"},
    {"brown", "a52a2a"},  {"maroon", "800000"}, {"green", "008000"},   {"olive", "808000"},    {"navy", "000080"},
    {"teal", "008080"},   {"aqua", "00ffff"},   {"magenta", "ff00ff"},
};

bool ParseHexDigits(std::string_view h, Color& out) {
  int v[8];
  for (size_t i = 0; i < h.size(); ++i)
    if ((v[i] = Hex(h[i])) < 0) return false;
  // Channels without digits stay 1, so three or six digits give an opaque colour.
  float ch[4] = {1.f, 1.f, 1.f, 1.f};
  if (h.size() == 3 || h.size() == 4) {
    // Times 17 repeats the digit: '8' becomes 8 * 17 = 136, the same as "88".
    for (size_t i = 0; i < h.size(); ++i) ch[i] = static_cast<float>(v[i] * 17) / 255.f;
  } else if (h.size() == 6 || h.size() == 8) {
    for (size_t i = 0; i < h.size() / 2; ++i) ch[i] = static_cast<float>(v[2 * i] * 16 + v[2 * i + 1]) / 255.f;
  } else {
    return false;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

// 0.5 gives 127.5, which rounds to 128 and is written as "80"; values outside 0 to 1 end at 0 or
// 255.
int Byte(float v) { return static_cast<int>(std::lround((v < 0.f ? 0.f : v > 1.f ? 1.f : v) * 255.f)); }

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  if (text.empty()) return false;
  if (text.front() == '#') return ParseHexDigits(text.substr(1), color);
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Named& n : kNames)
    if (lower == n.name) return ParseHexDigits(n.hex, color);
  return false;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& c) {
  // Six digits and the terminator fit, since Byte stays within two hex digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b));
  return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& c) {
  char buf[10];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  return buf;
}

}  // namespace platform
