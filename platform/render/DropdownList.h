#pragma once
// The open list of a dropdown as the window shows it: one row per option, the dropdown's own height each, below
// the dropdown (above it when the screen has no room below). Drawing and taps share this layout.

#include <vector>

#include "platform/ui/RectTransform.h"

namespace platform {

class Dropdown;

class DropdownList {
 public:
  // Rows in screen pixels (origin bottom-left), option 0 first; empty while the dropdown is closed.
  static std::vector<Rect> Rows(const Dropdown& dropdown);
  // Expanded dropdowns on screen-space canvases, in scene order.
  static std::vector<Dropdown*> Open();
  // The option under a screen point of an open list, or -1.
  static int RowAt(const Dropdown& dropdown, const Vector2& screenPoint);
};

}  // namespace platform
