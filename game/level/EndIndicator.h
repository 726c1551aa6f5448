#pragma once
// The help arrow towards the exit: gone, with its arrow, once the player reaches it.

#include "game/base/QVBehaviour.h"
#include "platform/engine/Object.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

class EndIndicator : public Qorvin::QVBehaviour {
 public:
  platform::Ref<platform::GameObject> helpArrow;

  void OnTriggerEnter(platform::Collider& other) override;
  void Fields(platform::FieldVisitor& v) override;
};
