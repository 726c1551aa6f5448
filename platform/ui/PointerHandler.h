#pragma once
// What a UI component implements to receive touches. UiInput finds the top-most raycast-target graphic under a
// touch and hands the touch to the first active handler on that graphic's object or above it.

#include "platform/engine/Math.h"

namespace platform {

struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0.f};       // screen pixels, origin bottom-left
  Vector2 pressPosition{0.f};  // where the touch went down
  Vector2 delta{0.f};          // movement since the previous event of this touch

  static PointerEventData At(int id, const Vector2& position, const Vector2& press, const Vector2& last) {
    return {id, position, press, position - last};
  }
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& /*e*/) {}
  // The touch that went down on this handler moved (wherever it is now).
  virtual void OnDrag(const PointerEventData& /*e*/) {}
  virtual void OnPointerUp(const PointerEventData& /*e*/) {}
  // Down and up on this same handler: a tap.
  virtual void OnPointerClick(const PointerEventData& /*e*/) {}
  // False while the handler ignores touches (a non-interactable button): it still blocks what lies below.
  virtual bool AcceptsPointer() const { return true; }
};

}  // namespace platform
