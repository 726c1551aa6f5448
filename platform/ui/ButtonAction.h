#pragma once
// Wires a button to a named operation in data: a click on the Button of this object calls `operation` on the
// components of `target`, through the registry of named operations that animation events use
// (platform/animation/AnimationEvents.h). Several of these on one button run in component order.
//
//   {"type": "ButtonAction", "target": "/Game/Canvas/MenuUpgradePower", "operation": "Display"}
//
// `target` is a path from a scene root when it starts with "/", otherwise a path below this object ("" or "."
// for the object itself). It is looked up at each click, so the target may come and go. A target that is not
// there, an unknown operation or a target none of whose components answers it logs one error and does nothing.

#include <string>

#include "platform/engine/Component.h"

namespace platform {

class GameObject;

class ButtonAction : public Component {
 public:
  std::string target;
  std::string operation;

  void Awake() override;
  void Fields(FieldVisitor& v) override;

  // The object `target` names now, or null.
  GameObject* ResolveTarget() const;
  // Runs the action as a click would; the number of components that answered.
  int Run();
};

}  // namespace platform
