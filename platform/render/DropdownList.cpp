/*
 * Lays out the rows of expanded dropdowns from the dropdown's own rectangle on the screen. RowAt
 * tests points against the same Rows that drawing uses, so a tap finds the row that is seen.
 */
#include "platform/render/DropdownList.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace platform {

std::vector<Rect> DropdownList::Rows(const Dropdown& dropdown) {
  std::vector<Rect> rows;
  if (!dropdown.isExpanded() || dropdown.options.empty() || !dropdown.isActiveAndEnabled()) return rows;
  const auto* rt = dropdown.gameObject().GetComponent<RectTransform>();
  if (!rt) return rows;
  const Rect box = rt->screenRect();
  if (box.height <= 0.f) return rows;
  const float total = box.height * static_cast<float>(dropdown.options.size());
  // Opens downwards when the list fits, or when there is at least as much room below (box.y) as
  // above. With a screen height of 1080, box.y 300, height 50 and ten options, 500 does not fit
  // below and 730 is free above, so it opens upwards.
  const bool below = box.y - total >= 0.f || box.y >= static_cast<float>(Screen::height()) - box.y - box.height;
  for (size_t i = 0; i < dropdown.options.size(); ++i) {
    const float step = box.height * static_cast<float>(i + 1);
    // Option 0 is the topmost row either way.
    rows.push_back({box.x, below ? box.y - step : box.y + box.height + total - step, box.width, box.height});
  }
  return rows;
}

std::vector<Dropdown*> DropdownList::Open() {
  std::vector<Dropdown*> out;
  for (Canvas* canvas : UiSystem::RootCanvases()) {
    if (!canvas->isScreenSpace()) continue;
    for (Dropdown* d : canvas->gameObject().GetComponentsInChildren<Dropdown>())
      if (d->isExpanded() && d->isActiveAndEnabled()) out.push_back(d);
  }
  return out;
}

int DropdownList::RowAt(const Dropdown& dropdown, const Vector2& screenPoint) {
  const auto rows = Rows(dropdown);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Contains(screenPoint)) return static_cast<int>(i);
  return -1;
}

}  // namespace platform
