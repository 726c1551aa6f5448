/*
 * Stateless formulas, called without an instance; t is not clamped, so InQuad(2) gives 4.
 */
#pragma once
// Polynomial easing curves of t in [0, 1]: each starts at 0 and ends at 1.

namespace Qorvin {

class UtilsEase {
 public:
  UtilsEase() = delete;

  static float InQuad(float t) { return t * t; }
  static float OutQuad(float t) { return t * (2.f - t); }
  // The halves meet at 0.5: the second gives (4 - 1) * 0.5 - 1 = 0.5, as does the first.
  static float InOutQuad(float t) { return t < 0.5f ? 2.f * t * t : (4.f - 2.f * t) * t - 1.f; }

  static float InCubic(float t) { return t * t * t; }
  static float OutCubic(float t) { return (t - 1.f) * (t - 1.f) * (t - 1.f) + 1.f; }
  static float InOutCubic(float t) {
    return t < 0.5f ? 4.f * t * t * t : (t - 1.f) * (2.f * t - 2.f) * (2.f * t - 2.f) + 1.f;
  }

  static float InQuart(float t) { return t * t * t * t; }
  // u runs from -1 to 0. An even power loses its sign and is subtracted from 1.
  static float OutQuart(float t) {
    const float u = t - 1.f;
    return 1.f - u * u * u * u;
  }
  static float InOutQuart(float t) {
    const float u = t - 1.f;
    return t < 0.5f ? 8.f * t * t * t * t : 1.f - 8.f * u * u * u * u;
  }

  static float InQuint(float t) { return t * t * t * t * t; }
  // An odd power keeps u's minus sign, so here it is added to 1.
  static float OutQuint(float t) {
    const float u = t - 1.f;
    return u * u * u * u * u + 1.f;
  }
  static float InOutQuint(float t) {
    const float u = t - 1.f;
    return t < 0.5f ? 16.f * t * t * t * t * t : 16.f * u * u * u * u * u + 1.f;
  }
};

}  // namespace Qorvin
