#pragma once
// Frame time as the components see it. Game time is scaled by timeScale (0 freezes it); the unscaled clock
// and real time ignore the scale.

#include <cstdint>

namespace platform {

class Time {
 public:
  // Game-time seconds of this frame (inside a fixed step: the fixed step).
  static float deltaTime();
  static float time();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float timeScale();
  // Held between 0 and maximumTimeScale: a larger scale would carry game time beyond a float within seconds.
  static void SetTimeScale(float scale);
  static constexpr float maximumTimeScale = 100.f;
  static int64_t frameCount();
  // Longest game-time step one frame may take; the unscaled delta is never clamped.
  static constexpr float maximumDeltaTime = 0.3333333f;
};

}  // namespace platform
