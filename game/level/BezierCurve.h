#pragma once
// Bezier points for short hops (the pass card's jump into the player's hand).

#include "game/base/QVBehaviour.h"
#include "platform/engine/Math.h"

namespace Qorvin {

class BezierCurve : public QVBehaviour {
 public:
  // a + (b - a) * t, t not clamped.
  static platform::Vector3 Lerp(const platform::Vector3& a, const platform::Vector3& b, float t);
  // Through a at 0 and c at 1, pulled toward the control point b.
  static platform::Vector3 QuadraticCurve(const platform::Vector3& a, const platform::Vector3& b,
                                          const platform::Vector3& c, float t);
  static platform::Vector3 CubicCurve(const platform::Vector3& a, const platform::Vector3& b,
                                      const platform::Vector3& c, const platform::Vector3& d, float t);
};

}  // namespace Qorvin
