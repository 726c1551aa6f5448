/*
 * Keeps three things in step whenever a door toggles: the isOpen flag, the animator's bool and the
 * leaves' colliders. OpenDoor changes them together and then tells the class-wide listeners.
 * HalfOpenDoor is a visual hint that moves the first leaf by tween and leaves flag and colliders
 * as they are. The two share the animator, which is switched off while the leaf is held ajar.
 */
#include "game/level/DoorBehaviour.h"

#include <string>

#include "game/level/LevelHelpers.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace Qorvin {

void DoorBehaviour::Fields(platform::FieldVisitor& v) {
  v("isOpen", isOpen);
  v("doors", doors);
}

void DoorBehaviour::Awake() {
  QVBehaviour::Awake();
  _doorAnimator = GetComponent<platform::Animator>();
  if (isOpen) {
    // OpenDoor toggles, so the flag is lowered first; left at true, the call would close the door.
    isOpen = false;
    OpenDoor();
  }
  // Remembers where the closed leaf rests, so that HalfOpenDoor measures from a fixed point and
  // repeated calls do not push it further.
  if (!doors.empty() && doors.front()) _initialDoor1Position = doors.front()->transform().localPosition().z;
}

void DoorBehaviour::SetLeavesBlocking(bool blocking) {
  for (size_t i = 0; i < doors.size(); ++i) {
    platform::GameObject* leaf = doors[i].get();
    platform::Collider* own = leaf ? leaf->GetComponent<platform::Collider>() : nullptr;
    // The collider may sit on a child of the leaf, so both places are looked up and whichever
    // exists is switched.
    platform::Collider* below = leaf ? leaf->GetComponentInChildren<platform::Collider>(true) : nullptr;
    if (!own && !below) {
      // A leaf without a collider cannot block anyway; say so once instead of failing every toggle.
      if (!_warnedMissingCollider)
        platform::Log::Warning("DoorBehaviour " + gameObject().name() + ": leaf " + std::to_string(i) +
                               (leaf ? " (" + leaf->name() + ")" : std::string(" (missing)")) + " has no collider");
      _warnedMissingCollider = true;
      continue;
    }
    if (own) own->SetEnabled(blocking);
    if (below) below->SetEnabled(blocking);
  }
}

void DoorBehaviour::OpenDoor() {
  if (!isOpen) {
    isOpen = true;
    if (_doorAnimator) {
      // HalfOpenDoor may have disabled the animator, and then the bool alone would not move the
      // leaves.
      _doorAnimator->SetEnabled(true);
      _doorAnimator->SetBool(OPEN, true);
    }
    LevelHelpers::LightImpact();
    SetLeavesBlocking(false);
  } else {
    isOpen = false;
    LevelHelpers::LightImpact();
    if (_doorAnimator) _doorAnimator->SetBool(OPEN, false);
    // Closing a door without a state machine still blocks again and is still announced, so that the buffaloes
    // and timed plates linked to it see the same toggle as for an animated door.
    SetLeavesBlocking(true);
  }
  if (platform::Trace::Enabled())
    platform::Trace::Emit("door", {{"name", LevelHelpers::ThingName(gameObject())}, {"open", isOpen}});
  // Comes last, so listeners read the new isOpen and find the colliders already switched.
  onDoorOpen.Invoke(this);
}

void DoorBehaviour::HalfOpenDoor(bool open) {
  for (const auto& leaf : doors)
    if (leaf) platform::Tweens::Kill(leaf->transform(), true);
  // A fully open door has no crack to show, so past this point the door is closed.
  if (isOpen) return;
  if (doors.empty() || !doors.front()) return;
  platform::Transform& first = doors.front()->transform();
  if (open) {
    // A running animator could write the leaf's position over the tween. With a rest position of
    // 1.0 the leaf moves to 1.15.
    if (_doorAnimator) _doorAnimator->SetEnabled(false);
    platform::Tweens::LocalMoveZ(first, _initialDoor1Position + 0.15f, 0.5f).SetEase(platform::Ease::OutBack);
  } else {
    platform::Ref<DoorBehaviour> self(this);
    platform::Tweens::LocalMoveZ(first, _initialDoor1Position, 0.5f)
        .SetEase(platform::Ease::OutBack)
        .SetLink(*this)
        .OnComplete([self] {
          // The animator takes over again once the leaf is back at rest; enabling it earlier would
          // let it compete with the return move.
          if (self && self->_doorAnimator) self->_doorAnimator->SetEnabled(true);
        });
  }
}

}  // namespace Qorvin
