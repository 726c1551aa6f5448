/*
 * Supplies the time from gFixed while it is set and from the system clock otherwise. The Unix time
 * methods go through Now, so a pinned clock governs them too, while IsoText formats whatever time
 * it is given.
 */
#include "platform/device/UtcClock.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>

namespace platform {
namespace {
std::mutex gMutex;
std::optional<UtcClock::TimePoint> gFixed;
}  // namespace

UtcClock::TimePoint UtcClock::Now() {
  std::lock_guard lock(gMutex);
  return gFixed ? *gFixed : std::chrono::system_clock::now();
}

int64_t UtcClock::UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

int64_t UtcClock::UnixMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

std::string UtcClock::IsoText(TimePoint time) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  // Rounds down for times before 1970 as well, which keeps millis in 0..999: -1 ms gives second -1
  // and millis 999, where plain division would give 0 and -1.
  const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  const int millis = static_cast<int>(ms - static_cast<int64_t>(seconds) * 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, millis);
  return text;
}

void UtcClock::SetFixed(TimePoint time) {
  std::lock_guard lock(gMutex);
  gFixed = time;
}

void UtcClock::Advance(std::chrono::system_clock::duration by) {
  std::lock_guard lock(gMutex);
  // Reads the system clock directly because Now would lock the same non-recursive mutex again.
  if (!gFixed) gFixed = std::chrono::system_clock::now();
  *gFixed += by;
}

void UtcClock::UseSystem() {
  std::lock_guard lock(gMutex);
  gFixed.reset();
}

}  // namespace platform
