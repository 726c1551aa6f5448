#pragma once
// The lever: each time the player walks into it, its handle flips and it toggles up to two doors.

#include "game/base/QVBehaviour.h"
#include "platform/engine/Object.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace Qorvin {

class DoorBehaviour;

class Lever : public QVBehaviour {
 public:
  platform::Ref<DoorBehaviour> door1;
  platform::Ref<DoorBehaviour> door2;
  platform::Ref<platform::GameObject> InteractFX;
  bool canTrigger = true;

  bool isFlipped() const { return _isOpen; }
  platform::GameObject* handle() const { return _lever.get(); }

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  bool _isOpen = false;
  platform::Ref<platform::GameObject> _lever;
};

}  // namespace Qorvin
