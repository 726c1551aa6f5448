#pragma once
// Where the window's touches and keys go. A touch goes to the ad overlay while an ad covers the screen (or it
// lands on a banner), else to the rows of an open dropdown list (a touch elsewhere closes the list), else to the
// UI under it (UiInput: the top-most interactable element takes it as a tap); a touch that hits no UI at all
// drives the on-screen joystick, whose background comes under the finger as its placement kind says. Held arrow
// keys or WASD hold the joystick too; typed text goes to the focused text input.
// Screen pixels with the origin at the bottom left, as UiInput takes them. Frame thread, Input phase.

#include <map>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {

class AdOverlay;
class Dropdown;
class Joystick;

class InputRouter {
 public:
  // The overlay is optional (tests of the UI routing leave it out).
  explicit InputRouter(AdOverlay* overlay = nullptr) : _overlay(overlay) {}

  void PointerDown(int pointerId, const Vector2& screenPoint);
  void PointerMove(int pointerId, const Vector2& screenPoint);
  void PointerUp(int pointerId, const Vector2& screenPoint);
  // Once a frame: the keyboard's joystick axes (zero when no key is held). Touches on the joystick win.
  void SetKeyboardAxes(const Vector2& axes);
  void TypeText(std::string_view text);
  void Backspace();
  void Submit();
  // Drops every touch and key hold, releasing what they held (the app went to the background).
  void CancelAll();

 private:
  enum class Owner { Overlay, List, Ui, Joystick, Nobody };
  struct Touch {
    Owner owner = Owner::Nobody;
    Ref<Dropdown> dropdown;
    int row = -1;
    Ref<Joystick> joystick;
    Vector2 press{0.f}, last{0.f};
  };

  AdOverlay* _overlay;
  std::map<int, Touch> _touches;
  bool _keysHeld = false;
};

}  // namespace platform
