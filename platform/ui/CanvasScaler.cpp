/*
 * Computes the factor from canvas units to pixels, blending width and height ratios as logarithms.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/ui/Screen.h"

namespace platform {

float CanvasScaler::Factor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // The ratios divide by these, and log2 needs a positive argument.
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
  const float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  const float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  // Width ratio 2, height ratio 0.5, match 0.5: the logs 1 and -1 blend to 0, so the factor is 1.
  return std::exp2(Mathf::LerpUnclamped(w, h, Mathf::Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::Fields(FieldVisitor& v) {
  v("uiScaleMode", uiScaleMode);
  v("referenceResolution", referenceResolution);
  v("matchWidthOrHeight", matchWidthOrHeight);
  v("scaleFactor", scaleFactor);
}

}  // namespace platform
