#pragma once
// Lays the active children of its object out in a centred grid of fixed cells, so a bar or a list filled at
// run time needs no hand-placed positions.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Qorvin {

class ChildGrid : public platform::Component {
 public:
  platform::Vector2 cellSize{200.f, 200.f};
  platform::Vector2 spacing{20.f, 20.f};
  // Cells per row; rows fill top to bottom.
  int columns = 4;

  void LateUpdate() override;
  void Fields(platform::FieldVisitor& v) override;
  // Places the children now.
  void Arrange();
};

}  // namespace Qorvin
