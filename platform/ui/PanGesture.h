#pragma once
// A pan gesture on a UI element: once a touch that went down on it has moved minDistance pixels the pan begins,
// every further move executes it, and lifting ends it. Listeners get the phase, the touch position and the
// movement since the previous report (screen pixels).

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class PanGesture : public Component, public PointerHandler {
 public:
  enum class Phase { Began, Executing, Ended };

  float minDistance = 10.f;
  Event<Phase, Vector2, Vector2> onPan;

  bool isPanning() const { return _panning; }
  // From the press to the latest position.
  Vector2 totalDelta() const { return _last - _press; }

  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  bool AcceptsPointer() const override { return isActiveAndEnabled(); }

 private:
  bool _down = false;
  bool _panning = false;
  Vector2 _press{0.f};
  Vector2 _last{0.f};
};

}  // namespace platform
