/*
 * Stacks child rects by shifting them vertically. Layout settles nested groups first, then fits
 * its own height if asked, and reads its rect for placing only after that, since a new height can
 * move the top edge the items hang from.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <cmath>
#include <vector>

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Below this a difference is rounding, not a move: writing it would only dirty the layout.
constexpr float kSettled = 1e-3f;

}  // namespace

void VerticalLayoutGroup::Fields(FieldVisitor& v) {
  v("spacing", spacing);
  v("paddingTop", paddingTop);
  v("paddingBottom", paddingBottom);
  v("fitHeight", fitHeight);
}

void VerticalLayoutGroup::Layout() {
  RectTransform* self = gameObject().GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> items;
  for (const auto& child : gameObject().children()) {
    if (!child->activeSelf()) continue;
    RectTransform* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    if (auto* inner = child->GetComponent<VerticalLayoutGroup>(); inner && inner->enabled()) inner->Layout();
    items.push_back(rt);
  }
  if (fitHeight) {
    float height = paddingTop + paddingBottom;
    for (const RectTransform* rt : items) height += rt->rect().height;
    // Three items of 40 with spacing 10 and paddings of 5 need 10 + 120 + 20 = 140. The empty
    // check keeps the unsigned size() - 1 from wrapping round.
    if (!items.empty()) height += spacing * static_cast<float>(items.size() - 1);
    const float grow = height - self->rect().height;
    if (std::fabs(grow) > kSettled) self->SetSizeDelta(self->sizeDelta() + Vector2(0.f, grow));
  }
  const Rect area = self->rect();
  float top = area.y + area.height - paddingTop;
  for (RectTransform* rt : items) {
    // offsetMax.y is the child's top edge measured from the height of its upper anchor.
    const float anchorTop = area.y + rt->anchorMax().y * area.height;
    // With top at 200, the upper anchor at 100 and offsetMax.y 60, the child's top edge is at 160
    // and it moves up by 40.
    const float shift = top - anchorTop - rt->offsetMax().y;
    if (std::fabs(shift) > kSettled) rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2(0.f, shift));
    top -= rt->rect().height + spacing;
  }
}

}  // namespace platform
