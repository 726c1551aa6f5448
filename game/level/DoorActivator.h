#pragma once
// The pressure plate: the player steps on it once and it toggles its door.

#include "game/base/QVBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Object.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace Qorvin {

class DoorBehaviour;

class DoorActivator : public QVBehaviour {
 public:
  static inline const int OPEN = platform::Animator::StringToHash("Pressed");

  platform::Ref<DoorBehaviour> door;
  platform::Ref<platform::GameObject> InteractFX;
  bool isOpen = false;

  platform::Animator* selfAnimator() const { return _selfAnimator.get(); }

  // The press.
  virtual void OnActivate();

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void SetPressed(bool pressed);

  platform::Ref<platform::Animator> _selfAnimator;
};

}  // namespace Qorvin
