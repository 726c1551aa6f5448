#pragma once
// The root of a piece of UI. A screen-space canvas covers the screen (its size is the screen divided by its scale
// factor); a world-space canvas is placed in the scene like any object and faces its world camera.
// Canvases nested below another canvas draw with their parent and take its mode and scale.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class CanvasScaler;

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

 private:
  friend class UiSystem;
  // Brings this canvas's rects in step with their parents, parents first, in one pass.
  void LayOut();
  // The root canvas and this object's scaler, looked up again only when the hierarchy changed.
  void RefreshLinks() const;

  mutable uint64_t _linksVersion = std::numeric_limits<uint64_t>::max();
  mutable Canvas* _root = nullptr;
  mutable CanvasScaler* _scaler = nullptr;
  // Every rect below (inactive ones too) in depth-first order, each with the index of its parent rect.
  struct LayoutEntry {
    RectTransform* rect;
    int parent;
  };
  std::vector<LayoutEntry> _layout;
  std::vector<Rect> _layoutRects;
  uint64_t _layoutVersion = std::numeric_limits<uint64_t>::max();
};

}  // namespace platform
