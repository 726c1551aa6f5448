/*
 * Keeps the switch's value and the alpha of its check graphic in step. Both setters go through
 * Set, which stores the value, repaints and only then notifies, so a listener that reads isOn()
 * sees the new value.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/Fields.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  // A listener that sets the value it was just given returns here, so it causes no second call.
  if (_isOn == on) return;
  _isOn = on;
  PlayEffect();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::PlayEffect() {
  Graphic* g = graphic.get();
  if (!g) return;
  Color tint = g->rendererColor();
  tint.a = _isOn ? 1.f : 0.f;
  g->SetRendererColor(tint);
}

void Toggle::Awake() {
  Selectable::Awake();
  PlayEffect();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  PlayEffect();
}

void Toggle::OnPointerClick(const PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  SetIsOn(!_isOn);
}

void Toggle::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("isOn", _isOn);
  v("graphic", graphic);
}

}  // namespace platform
