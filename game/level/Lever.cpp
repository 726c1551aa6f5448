/*
 * A touch during play first blocks further touches for 0.25 seconds, whoever made it. For the
 * tagged player it then turns the handle, calls OpenDoor on the doors and spawns the effect under
 * the current map. Doors, handle and effect are each optional.
 */
#include "game/level/Lever.h"

#include "game/level/DoorBehaviour.h"
#include "game/level/LevelHelpers.h"
#include "game/toolbox/QvObjectExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace Qorvin {

void Lever::Fields(platform::FieldVisitor& v) {
  v("door1", door1);
  v("door2", door2);
  v("InteractFX", InteractFX);
  v("canTrigger", canTrigger);
}

void Lever::Awake() {
  QVBehaviour::Awake();
  _isOpen = false;
  _lever = QvObjectExtensions::GetChildObjectByName(gameObject(), "Lever");
}

void Lever::OnTriggerEnter(platform::Collider& other) {
  if (!LevelHelpers::IsPlaying() || !canTrigger) return;
  // Any body starts the dead time, so a guard brushing the lever also keeps the player off it for a moment.
  canTrigger = false;
  // The callback holds a Ref and tests it, so a lever destroyed within the 0.25 seconds is not
  // written to.
  platform::Ref<Lever> self(this);
  InvokeCallback(0.25f, [self] {
    if (self) self->canTrigger = true;
  });
  if (!LevelHelpers::IsTaggedPlayer(other.gameObject())) return;
  _isOpen = !_isOpen;
  // The turn is relative, so +90 on one flip and -90 on the next cancel out; the doors get the
  // same OpenDoor call for both.
  const float angle = _isOpen ? 90.f : -90.f;
  if (_lever)
    platform::Tweens::RotateBy(_lever->transform(), angle, platform::Vec3::right, 0.3f, platform::Space::Self)
        .SetEase(platform::Ease::InOutSine);
  if (door1) door1->OpenDoor();
  if (door2) door2->OpenDoor();
  if (InteractFX) {
    const platform::Quaternion rotation = (PLAYER ? PLAYER->transform().rotation() : platform::Quat::identity) *
                                          platform::Quat::AngleAxis(90.f, platform::Vec3::right);
    platform::Instantiate(*InteractFX, transform().position() + platform::Vec3::up * 0.5f, rotation,
                          LevelHelpers::MapTransform());
  }
}

}  // namespace Qorvin
