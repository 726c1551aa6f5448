#pragma once
// Stacks the active children of a rect from its top edge down, in hierarchy order, `spacing` apart; with
// fitHeight its own height becomes that of the stack and its paddings. A child that is hidden leaves no gap:
// the ones below it move up. Children keep their x, anchors and sizes; children without a rect are left alone.
// Groups among the children are laid out first, so nested groups settle in one pass. It runs when it is enabled
// and after every frame's updates, and moves nothing that is already in place.

#include "platform/engine/Component.h"

namespace platform {

class VerticalLayoutGroup : public Component {
 public:
  float spacing = 0.f;
  float paddingTop = 0.f;
  float paddingBottom = 0.f;
  bool fitHeight = false;

  void Layout();

  void OnEnable() override { Layout(); }
  void LateUpdate() override { Layout(); }
  void Fields(FieldVisitor& v) override;
};

}  // namespace platform
