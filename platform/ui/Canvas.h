#pragma once
// The root of a piece of UI. A screen-space canvas covers the screen (its size is the screen divided by its scale
// factor); a world-space canvas is placed in the scene like any object and faces its world camera.
// Canvases nested below another canvas draw with their parent and take its mode and scale.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // The camera a world-space canvas renders with (any camera component); set by game code or templates.
  Ref<Component> worldCamera;
  // Root canvases with a higher order draw above, and take taps first. Equal orders: the later one is on top.
  int sortingOrder = 0;
  // Scale used when the object has no CanvasScaler.
  float scaleFactor = 1.f;

  // Render mode of the root canvas.
  RenderMode effectiveRenderMode() const;
  bool isScreenSpace() const { return effectiveRenderMode() != RenderMode::WorldSpace; }
  // True when no canvas is above this one.
  bool isRootCanvas() const;
  Canvas& rootCanvas();
  // Canvas units to pixels: the root's CanvasScaler factor, or the root's scaleFactor.
  float ScaleFactor() const;

  // Places a screen-space root at the screen centre with its scale factor (the layout does this by itself).
  void ApplyScreenTransform();

  void Awake() override;
  void OnEnable() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace platform
