#pragma once
// A door: leaves whose colliders stop blocking while it is open, an optional "Open" state machine that shows
// it, and one class-wide event that hears every toggle.

#include <vector>

#include "game/base/QVBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace platform {
class GameObject;
}

namespace Qorvin {

class DoorBehaviour : public QVBehaviour {
 public:
  static inline platform::StaticEvent<DoorBehaviour*> onDoorOpen;
  static inline const int OPEN = platform::Animator::StringToHash("Open");

  // Set in a template, the door opens at creation exactly as a switch would open it.
  bool isOpen = false;
  // The leaves; the first is the one HalfOpenDoor cracks open.
  std::vector<platform::Ref<platform::GameObject>> doors;

  platform::Animator* doorAnimator() const { return _doorAnimator.get(); }

  // Every call toggles: a switch meant to open an open door closes it.
  void OpenDoor();
  // Cracks a closed door's first leaf open (true) or moves it back (false).
  void HalfOpenDoor(bool open);

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void SetLeavesBlocking(bool blocking);

  float _initialDoor1Position = 0.f;
  platform::Ref<platform::Animator> _doorAnimator;

 private:
  bool _warnedMissingCollider = false;
};

}  // namespace Qorvin
