#pragma once
// Touch input into the UI of the current engine. The window front end calls PointerDown/PointerMove/PointerUp
// with screen pixels (origin at the bottom-left corner, y up: flip SDL's y); the headless runner calls TapNamed,
// SetJoystick and ReleaseJoystick. Call them from the frame thread, in the Input phase of a frame.
//
// A touch reaches the top-most raycast-target graphic under it: root canvases by sortingOrder (higher first,
// later first on ties), then within a canvas the one drawn last (later in hierarchy order). The first active
// PointerHandler on that graphic's object or above it takes the touch. Anything it hits blocks what lies below,
// even a non-interactable button or a transparent image; graphics with raycastTarget off let touches through.
// World-space canvases take no screen touches (TapNamed still reaches their buttons).

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace platform {

class GameObject;
class Joystick;

class UiInput {
 public:
  // A tap (down and up at once) at a screen point; true when it reached an element that takes touches.
  static bool TapAt(const Vector2& screenPoint);
  // A tap on the first active, interactable control whose object has this name, or this path from a scene root
  // ("Canvas/MenuHome/bPlay"), searched depth first; false when none matches.
  static bool TapNamed(std::string_view nameOrPath);

  // Touches by id (each finger its own). Down returns true when it reached an element that takes touches; up
  // clicks when it ends on the handler it went down on.
  static bool PointerDown(int pointerId, const Vector2& screenPoint);
  static void PointerMove(int pointerId, const Vector2& screenPoint);
  static bool PointerUp(int pointerId, const Vector2& screenPoint);
  // The screen point of the last touch (down, move or up) or of the mouse, bottom-left origin; (0, 0) before any.
  // Touches set it; a front end that sees the mouse move without a button, or a script, sets it directly.
  static Vector2 pointerPosition();
  static void SetPointerPosition(const Vector2& screenPoint);

  // Drops every touch in progress, releasing what it held.
  static void CancelAll();

  // The first active joystick in the scene held at this deflection; false when there is none.
  static bool SetJoystick(float horizontal, float vertical);
  // Lifts every held joystick.
  static void ReleaseJoystick();

  // Typing into the focused input field, and ending its edit.
  static void TypeText(std::string_view text);
  static void Backspace();
  static void EndEdit();

  // The objects of the raycast-target graphics under a screen point, top-most first.
  static std::vector<GameObject*> RaycastAll(const Vector2& screenPoint);
  // The first active joystick in the scene (depth first), or null.
  static Joystick* FindJoystick();
};

}  // namespace platform
