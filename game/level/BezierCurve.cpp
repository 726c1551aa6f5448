/*
 * Builds each curve from blends of the simpler one, passing the same t down to Lerp.
 */
#include "game/level/BezierCurve.h"

namespace Qorvin {

platform::Vector3 BezierCurve::Lerp(const platform::Vector3& a, const platform::Vector3& b, float t) {
  return a + (b - a) * t;
}

platform::Vector3 BezierCurve::QuadraticCurve(const platform::Vector3& a, const platform::Vector3& b,
                                              const platform::Vector3& c, float t) {
  // On one axis with a = 0, b = 10, c = 0 and t = 0.5, both inner blends give 5, so the curve
  // reaches 5, not 10.
  return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

platform::Vector3 BezierCurve::CubicCurve(const platform::Vector3& a, const platform::Vector3& b,
                                          const platform::Vector3& c, const platform::Vector3& d, float t) {
  return Lerp(QuadraticCurve(a, b, c, t), QuadraticCurve(b, c, d, t), t);
}

}  // namespace Qorvin
