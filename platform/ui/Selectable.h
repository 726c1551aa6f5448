#pragma once
// Base of the controls a player touches: an interactable flag and a look per state (normal, pressed, disabled)
// shown as a tint on the target graphic.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class Graphic;
class FieldVisitor;

struct ColorBlock {
  Color normalColor{1.f, 1.f, 1.f, 1.f};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1.f;
  void Fields(FieldVisitor& v);
};

class Selectable : public Component, public PointerHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };
  enum class SelectionState { Normal, Pressed, Disabled };

  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Interactable, enabled and on an active object.
  bool IsInteractable() const;
  bool isPressed() const { return _pressed; }
  SelectionState currentSelectionState() const;

  // The graphic tinted by the state; the first graphic on the object unless set.
  Ref<Graphic> targetGraphic;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  bool AcceptsPointer() const override { return IsInteractable(); }

 protected:
  void ApplyState();

 private:
  bool _interactable = true;
  bool _pressed = false;
};

}  // namespace platform
