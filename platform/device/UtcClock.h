#pragma once
// The current date and time in UTC. Tests pin it with SetFixed and move it with Advance; the headless runner pins
// it to its own clock, so that what reads dates and durations sees the same time as the frames.

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

class UtcClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  static int64_t UnixSeconds();
  static int64_t UnixMilliseconds();
  // "2024-05-01T12:00:00.123Z".
  static std::string IsoText(TimePoint time);

  // Pins Now to time until UseSystem (tests).
  static void SetFixed(TimePoint time);
  // Moves a pinned clock forward (pins it first when it runs on the system clock).
  static void Advance(std::chrono::system_clock::duration by);
  static void UseSystem();
};

}  // namespace platform
