#pragma once
// A half-line from an origin along a unit direction.

#include "platform/engine/Math.h"

namespace platform {

struct Ray {
  Vector3 origin{0.f};
  Vector3 direction{0.f, 0.f, 1.f};

  Ray() = default;
  // The direction is normalised (a zero direction stays zero and hits nothing).
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Normalized(d)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
