#pragma once
// Rig settings authored on the rendering camera's object: "defaultBlend", the seconds a hand-over between virtual
// cameras takes (0 cuts).

#include "platform/engine/Component.h"

namespace platform {

class CameraBrain : public Component {
 public:
  float defaultBlend = 0.f;

  void Fields(FieldVisitor& v) override;
};

}  // namespace platform
