/*
 * Draws every number from one shared generator, so results depend on the seed and the order of
 * calls.
 */
#include "platform/engine/Random.h"

#include <random>

namespace platform {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 gen(0x5eed);
  return gen;
}
}  // namespace

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

float Random::value() {
  // Closed at both ends, as the game's ranges expect.
  const uint64_t bits = Generator()() >> 40;  // 24 random bits
  // The divisor is the largest 24-bit value, so the top draw gives exactly 1.
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(Generator());
}

Vector2 Random::insideUnitCircle() {
  // Points outside the circle are redrawn, so one call may use several pairs.
  for (;;) {
    const Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

}  // namespace platform
