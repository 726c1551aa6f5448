#pragma once
// Scales a canvas to the screen: constant pixel size, or scale with the screen size against a reference
// resolution, matching the width (0), the height (1) or a blend of both (logarithmic, as usual for phone UI).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080.f, 1920.f};
  // 0 matches the width, 1 the height.
  float matchWidthOrHeight = 0.f;
  // Used by ConstantPixelSize.
  float scaleFactor = 1.f;

  // Canvas units to screen pixels for the current screen size.
  float Factor() const;

  void Fields(FieldVisitor& v) override;
};

}  // namespace platform
