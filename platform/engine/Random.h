#pragma once
// The seedable random source every system draws from, so a seeded run repeats itself.

#include <cstdint>

#include "platform/engine/Math.h"

namespace platform {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Uniform float in the closed range [min, max].
  static float Range(float min, float max);
  // Uniform integer in [min, max); min when the range is empty.
  static int Range(int min, int max);
  // Uniform float in [0, 1].
  static float value();
  static Vector2 insideUnitCircle();
};

}  // namespace platform
