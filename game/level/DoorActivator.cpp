/*
 * Filters trigger contacts down to a player during play, then OnActivate latches the plate,
 * toggles the door and shows the press. Nothing here clears isOpen, so further contacts are
 * ignored while it stays set.
 */
#include "game/level/DoorActivator.h"

#include "game/level/DoorBehaviour.h"
#include "game/level/LevelHelpers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace Qorvin {

void DoorActivator::Fields(platform::FieldVisitor& v) {
  v("door", door);
  v("InteractFX", InteractFX);
  v("isOpen", isOpen);
}

void DoorActivator::Awake() {
  QVBehaviour::Awake();
  _selfAnimator = GetComponent<platform::Animator>();
}

void DoorActivator::OnTriggerEnter(platform::Collider& other) {
  // Any player component counts, even one a power has untagged.
  if (!LevelHelpers::IsPlaying() || !LevelHelpers::HasPlayer(other.gameObject()) || isOpen) return;
  OnActivate();
}

void DoorActivator::SetPressed(bool pressed) {
  if (_selfAnimator) _selfAnimator->SetBool(OPEN, pressed);
}

void DoorActivator::OnActivate() {
  // Set before the door is toggled, because OpenDoor calls its listeners at once and they should
  // find the plate already pressed.
  isOpen = true;
  if (door) door->OpenDoor();
  SetPressed(true);
  if (InteractFX && PLAYER) {
    // Multiplying on the right turns the effect 90 degrees about the player's own right axis,
    // whichever way the player faces.
    const platform::Transform& p = PLAYER->transform();
    platform::Instantiate(*InteractFX, p.position(),
                          p.rotation() * platform::Quat::AngleAxis(90.f, platform::Vec3::right),
                          LevelHelpers::MapTransform());
  }
}

}  // namespace Qorvin
