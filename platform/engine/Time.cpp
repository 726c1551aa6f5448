/*
 * Serves the clock values of the current engine's TimeState through static calls, so callers need
 * no engine reference. Each call looks the engine up anew, and the setters write into that same
 * state.
 */
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace platform {
namespace {
TimeState& T() {
  // With no current engine, reads and setters share this default state.
  static TimeState none;
  Engine* e = Engine::TryCurrent();
  return e ? e->time() : none;
}
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // NaN fails the first test and infinity the second; a rejected value leaves the old step in
  // place.
  if (seconds > 0.f && std::isfinite(seconds)) T().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return T().timeScale; }
// Negative values and NaN fail the comparison and become 0; 250 becomes 100.
void Time::SetTimeScale(float scale) { T().timeScale = scale >= 0.f ? std::min(scale, maximumTimeScale) : 0.f; }
int64_t Time::frameCount() { return T().frameCount; }

namespace detail {
double GameClock() { return T().time; }
double RealClock() { return T().realtime; }
}  // namespace detail

}  // namespace platform
