#pragma once
// A spinning collectible that pops and disappears when the player touches it.

#include "game/base/QVBehaviour.h"
#include "platform/engine/Object.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace Qorvin {

class CollectibleBehaviour : public QVBehaviour {
 public:
  platform::Ref<platform::GameObject> fx;
  bool hasBeenTaken = false;

  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace Qorvin
