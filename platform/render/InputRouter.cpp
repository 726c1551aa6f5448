/*
 * Gives each touch one owner at the press and sends its later moves and lift to that owner alone,
 * wherever the pointer has gone since. PointerDown writes the record under the pointer id,
 * PointerMove keeps its last point current, and PointerUp removes it. Keys and fingers share the
 * joystick, and _keysHeld tells which side has it.
 */
#include "platform/render/InputRouter.h"

#include "platform/render/AdOverlay.h"
#include "platform/render/DropdownList.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiInput.h"

namespace platform {

void InputRouter::PointerDown(int id, const Vector2& p) {
  UiInput::SetPointerPosition(p);
  // A second press under an id still down first lifts the old touch, so its owner gets an end
  // before the record is replaced.
  if (_touches.count(id)) PointerUp(id, p);
  // The touch belongs, until it lifts, to the first that takes it: the ad over everything, an open list, the UI
  // under the finger, and on the free screen the joystick.
  Touch t;
  t.press = t.last = p;
  if (_overlay && _overlay->PointerDown(id, p)) {
    t.owner = Owner::Overlay;
  } else if (const auto open = DropdownList::Open(); !open.empty()) {
    // An open list takes the next touch: a row chooses, anything else closes the list.
    for (Dropdown* d : open)
      if (const int row = DropdownList::RowAt(*d, p); row >= 0) {
        t.owner = Owner::List;
        t.dropdown = Ref<Dropdown>(d);
        t.row = row;
      }
    // The owner stays Nobody here, so a press that closes the lists doesn't also reach the UI
    // beneath them.
    if (t.owner != Owner::List)
      for (Dropdown* d : open) d->Hide();
  } else if (!UiInput::RaycastAll(p).empty()) {
    t.owner = Owner::Ui;
    UiInput::PointerDown(id, p);
  } else if (Joystick* j = UiInput::FindJoystick()) {
    // Clearing the flag keeps the next zero axes from releasing the stick under the finger.
    if (_keysHeld) {
      j->Release();
      _keysHeld = false;
    }
    t.owner = Owner::Joystick;
    t.joystick = Ref<Joystick>(j);
    j->OnPointerDown(PointerEventData::At(id, p, p, p));
  }
  _touches[id] = t;
}

void InputRouter::PointerMove(int id, const Vector2& p) {
  // The mouse moving with no button held still moves the pointer.
  UiInput::SetPointerPosition(p);
  auto it = _touches.find(id);
  if (it == _touches.end()) return;
  Touch& t = it->second;
  const Vector2 last = t.last;
  t.last = p;
  switch (t.owner) {
    case Owner::Overlay:
      if (_overlay) _overlay->PointerMove(id, p);
      break;
    case Owner::Ui:
      UiInput::PointerMove(id, p);
      break;
    case Owner::Joystick:
      if (Joystick* j = t.joystick.get()) j->OnDrag(PointerEventData::At(id, p, t.press, last));
      break;
    case Owner::List:
    case Owner::Nobody:
      break;
  }
}

void InputRouter::PointerUp(int id, const Vector2& p) {
  UiInput::SetPointerPosition(p);
  auto it = _touches.find(id);
  if (it == _touches.end()) return;
  const Touch t = it->second;
  // Erased before the owner hears of it, so a handler calling back into the router finds the touch
  // gone.
  _touches.erase(it);
  switch (t.owner) {
    case Owner::Overlay:
      if (_overlay) _overlay->PointerUp(id, p);
      break;
    case Owner::List:
      // Pressing row 2 and lifting on row 3 chooses nothing.
      if (Dropdown* d = t.dropdown.get(); d && DropdownList::RowAt(*d, p) == t.row) d->Choose(t.row);
      break;
    case Owner::Ui:
      UiInput::PointerUp(id, p);
      break;
    case Owner::Joystick:
      if (Joystick* j = t.joystick.get()) j->OnPointerUp(PointerEventData::At(id, p, t.press, t.last));
      break;
    case Owner::Nobody:
      break;
  }
}

void InputRouter::SetKeyboardAxes(const Vector2& axes) {
  const bool held = axes.x != 0.f || axes.y != 0.f;
  if (!held) {
    // Without a key hold, zero axes leave a finger's drag alone.
    if (_keysHeld) UiInput::ReleaseJoystick();
    _keysHeld = false;
    return;
  }
  Joystick* j = UiInput::FindJoystick();
  if (!j) return;
  // A finger on the joystick keeps it.
  if (!_keysHeld && j->isPress()) return;
  j->SetInput(axes);
  _keysHeld = true;
}

void InputRouter::TypeText(std::string_view text) { UiInput::TypeText(text); }
void InputRouter::Backspace() { UiInput::Backspace(); }
void InputRouter::Submit() { UiInput::EndEdit(); }

void InputRouter::CancelAll() {
  // Moved out first, so handlers called in the loop can't change the map being walked. List
  // touches end without a choice.
  auto touches = std::move(_touches);
  _touches.clear();
  for (auto& [id, t] : touches)
    if (t.owner == Owner::Joystick)
      if (Joystick* j = t.joystick.get()) j->OnPointerUp(PointerEventData::At(id, t.last, t.press, t.last));
  UiInput::CancelAll();
  if (_overlay) _overlay->CancelAll();
  if (_keysHeld) UiInput::ReleaseJoystick();
  _keysHeld = false;
}

}  // namespace platform
