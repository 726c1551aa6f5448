#include "game/toolbox/QvFloatExtensions.h"

#include <cmath>

#include "platform/ui/NumberFormat.h"

std::string QvFloatExtensions::ToStringTime(float that) {
  // Truncated through a wide integer: no float-to-int overflow on huge values, NaN reads as zero.
  const double truncated = std::isnan(that) ? 0.0 : std::trunc(static_cast<double>(that));
  const auto whole = static_cast<long long>(std::fmax(std::fmin(truncated, 9.2e18), -9.2e18));
  const long long minutes = whole / 60;
  const long long seconds = whole % 60;
  return platform::NumberFormat::ToString(minutes, "00") + ":" + platform::NumberFormat::ToString(seconds, "00");
}
