#pragma once
// UI screen rects (origin bottom-left, y up) as renderer quads (origin top-left, y down). Private to
// platform/render.

#include "platform/render/GlRenderer.h"
#include "platform/ui/RectTransform.h"

namespace platform::detail {

inline Quad QuadOfRect(const Rect& r, int screenHeight) {
  const float h = static_cast<float>(screenHeight);
  return Quad{{Vector3(r.x, h - r.y, 0.f), Vector3(r.x, h - r.y - r.height, 0.f),
               Vector3(r.x + r.width, h - r.y - r.height, 0.f), Vector3(r.x + r.width, h - r.y, 0.f)},
              false};
}

}  // namespace platform::detail
