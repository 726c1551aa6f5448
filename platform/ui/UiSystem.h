#pragma once
// The per-engine UI service: keeps every screen-space canvas laid out (at the start of each frame and before
// drawing), holds the touches in progress and the focused input field. Created by the first canvas.

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class Canvas;
class InputField;

class UiSystem {
 public:
  UiSystem();
  // The current engine's service.
  static UiSystem& Get();

  // Lays out every enabled canvas (their rects and the screen-space roots' transforms).
  void SyncLayout();
  // Enabled canvases on active objects with no canvas above them, in scene order.
  static std::vector<Canvas*> RootCanvases();

  struct Touch {
    Ref<Component> handler;
    Vector2 press{0.f};
    Vector2 last{0.f};
  };
  std::map<int, Touch> touches;
  Ref<InputField> focused;
  // Where the last touch or the mouse was, in screen pixels.
  Vector2 pointerPosition{0.f};
  // Whether each frame lays the canvases out; the frame benchmark prices the layout by switching it off.
  bool layoutEachFrame = true;

 private:
  friend class Canvas;
  // Every canvas that woke up is known here, so finding the roots never walks the scene.
  void AddCanvas(Canvas& canvas);
  // The known canvases in scene order, sorted again only when the hierarchy or the set changed.
  const std::vector<Ref<Canvas>>& CanvasesInSceneOrder();

  std::vector<Ref<Canvas>> _canvases;
  uint64_t _orderVersion = std::numeric_limits<uint64_t>::max();
};

}  // namespace platform
