/*
 * Turns an interactable flag and a pressed flag into one state and shows it as a tint on the
 * target graphic. Pointer events and SetInteractable change the flags and then call ApplyState,
 * the one place here that sets the tint. A subclass that overrides a hook or pointer method has to
 * call the base version to keep the look right, as Slider does.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void ColorBlock::Fields(FieldVisitor& v) {
  v("normalColor", normalColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
  v("colorMultiplier", colorMultiplier);
}

void Selectable::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  // Drops a press in progress, so turning the control back on shows it normal rather than still
  // held.
  if (!interactable) _pressed = false;
  ApplyState();
}

bool Selectable::IsInteractable() const { return _interactable && isActiveAndEnabled(); }

// Disabled wins over Pressed. Only the flag counts here, so a control on an inactive object can
// report Normal while IsInteractable is false.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!_interactable) return SelectionState::Disabled;
  return _pressed ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::ApplyState() {
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic.get();
  if (!g) return;
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
    case SelectionState::Normal:
      break;
  }
  const float m = colors.colorMultiplier;
  // Clamped after scaling: with a multiplier of 2, a pressed 0.784 becomes 1.568 and is passed on
  // as 1.
  g->SetRendererColor(
      {Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m), Mathf::Clamp01(c.a * m)});
}

void Selectable::Awake() {
  RectTransform::Of(gameObject());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
  _pressed = false;
  ApplyState();
}

void Selectable::OnPointerDown(const PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  _pressed = true;
  ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData& /*e*/) {
  if (!_pressed) return;
  _pressed = false;
  ApplyState();
}

void Selectable::Fields(FieldVisitor& v) {
  v("interactable", _interactable);
  v("transition", transition);
  v("colors", colors);
  v("targetGraphic", targetGraphic);
}

}  // namespace platform
