/*
 * Recomputes the position of each active child on every LateUpdate, so children added, hidden or
 * removed at run time are picked up with no call from outside. Rows are centred one by one, so a
 * short last row sits in the middle.
 */
#include "game/screens/ChildGrid.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Qorvin {

void ChildGrid::Fields(platform::FieldVisitor& v) {
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("columns", columns);
}

void ChildGrid::LateUpdate() { Arrange(); }

void ChildGrid::Arrange() {
  std::vector<platform::GameObject*> cells;
  for (const auto& child : gameObject().children())
    if (child->activeSelf() && !child->isDestroyPending()) cells.push_back(child.get());
  if (cells.empty()) return;
  // Keeps the divisions below from dividing by zero when columns is 0 or negative.
  const int cols = std::max(1, columns);
  const int n = static_cast<int>(cells.size());
  // Rounds up: 5 cells in 4 columns give (5 + 3) / 4 = 2 rows.
  const int rows = (n + cols - 1) / cols;
  const float stepX = cellSize.x + spacing.x;
  const float stepY = cellSize.y + spacing.y;
  for (int i = 0; i < n; ++i) {
    const int row = i / cols;
    const int inRow = std::min(cols, n - row * cols);
    const int col = i % cols;
    auto* rt = platform::RectTransform::Of(*cells[static_cast<size_t>(i)]);
    // A child without a RectTransform is not moved but still uses up its cell, leaving a gap.
    if (!rt) continue;
    // With steps of 220 and those 5 cells, the first lands at x = -1.5 * 220 = -330, y = 110; the
    // fifth, alone in its row, at x = 0, y = -110.
    const float x = (static_cast<float>(col) - (static_cast<float>(inRow) - 1.f) * 0.5f) * stepX;
    const float y = ((static_cast<float>(rows) - 1.f) * 0.5f - static_cast<float>(row)) * stepY;
    rt->SetAnchoredPosition({x, y});
  }
}

}  // namespace Qorvin
