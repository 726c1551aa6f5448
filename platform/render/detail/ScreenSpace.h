#pragma once
// UI screen rects (origin bottom-left, y up) as renderer quads (origin top-left, y down), and what opaque quads
// leave open of the screen. Private to platform/render.

#include <utility>
#include <vector>

#include "platform/render/GlRenderer.h"
#include "platform/ui/RectTransform.h"

namespace platform::detail {

inline Quad QuadOfRect(const Rect& r, int screenHeight) {
  const float h = static_cast<float>(screenHeight);
  return Quad{{Vector3(r.x, h - r.y, 0.f), Vector3(r.x, h - r.y - r.height, 0.f),
               Vector3(r.x + r.width, h - r.y - r.height, 0.f), Vector3(r.x + r.width, h - r.y, 0.f)},
              false};
}

// The rows, from top (inclusive) to bottom (exclusive), of a width x height frame that no opaque strip across the
// whole width covers from the top or the bottom edge; a strip leaves out only the rows it covers whole. Empty
// (top >= bottom) when strips cover the frame.
std::pair<int, int> OpenRows(const std::vector<Quad>& covered, int width, int height);

}  // namespace platform::detail
