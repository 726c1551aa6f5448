/*
 * Maps numbers between ranges and shortens scores for display.
 */
#include "game/core/ExtensionMethods.h"

#include <array>
#include <cmath>
#include <cstdio>

float ExtensionMethods::Remap(float value, float from1, float to1, float from2, float to2) {
  if (value < from1)
    value = from1;
  else if (value > to1)
    value = to1;
  // The fraction of the first range is scaled to the second: 5 in 0..10 mapped onto 100..200 gives
  // 0.5, then 150.
  return (to2 - from2) * ((value - from1) / (to1 - from1)) + from2;
}

namespace {

// "", k, M, B, T, then aa..az and ba..bz: 57 entries.
const std::array<std::string, 57>& Suffixes() {
  static const std::array<std::string, 57> list = [] {
    std::array<std::string, 57> s{"", "k", "M", "B", "T"};
    size_t i = 5;
    for (char first : {'a', 'b'})
      for (char second = 'a'; second <= 'z'; ++second) s[i++] = std::string{first, second};
    return s;
  }();
  return list;
}

}  // namespace

std::string ExtensionMethods::ConvertFloat(double Score) {
  const auto& suffixes = Suffixes();
  size_t step = 0;
  while (Score >= 900.0 && step + 1 < suffixes.size()) {
    // Cuts to one decimal instead of rounding: 12345 becomes 123, then 12.3 with "k". 1000000
    // becomes 1000, still at least 900, so a second pass gives 1 with "M". Negative scores never
    // enter the loop.
    Score = std::floor(Score / 100.0) / 10.0;
    ++step;
  }
  char buffer[64];
  if (Score != std::floor(Score))
    std::snprintf(buffer, sizeof buffer, "%.1f", Score);
  else
    std::snprintf(buffer, sizeof buffer, "%.0f", Score);
  return buffer + suffixes[step];
}
