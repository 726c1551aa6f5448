#include "platform/render/detail/ScreenSpace.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

std::pair<int, int> OpenRows(const std::vector<Quad>& covered, int width, int height) {
  std::vector<std::pair<float, float>> strips;  // y from, y to (y down)
  for (const Quad& q : covered) {
    const auto& c = q.corners;  // bottom-left, top-left, top-right, bottom-right
    const bool upright = !q.world && c[0].x == c[1].x && c[2].x == c[3].x && c[1].y == c[2].y && c[0].y == c[3].y;
    if (upright && std::min(c[0].x, c[2].x) <= 0.f && std::max(c[0].x, c[2].x) >= static_cast<float>(width))
      strips.emplace_back(std::min(c[0].y, c[1].y), std::max(c[0].y, c[1].y));
  }
  // Upright strips across the whole width eat into the open rows from the top and the bottom edge; one strip
  // may only touch the edge through another (a banner under a bar), so the rows shrink until nothing changes.
  int top = 0, bottom = height;
  for (bool grew = true; grew && top < bottom;) {
    grew = false;
    for (const auto& [from, to] : strips) {
      if (from <= static_cast<float>(top) && std::floor(to) > static_cast<float>(top)) {
        top = static_cast<int>(std::floor(to));
        grew = true;
      }
      if (to >= static_cast<float>(bottom) && std::ceil(from) < static_cast<float>(bottom)) {
        bottom = static_cast<int>(std::ceil(from));
        grew = true;
      }
    }
  }
  return {top, bottom};
}

}  // namespace platform::detail
