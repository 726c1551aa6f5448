/*
 * OpenTrap starts a chain in which the end of one tween triggers the next step: the flaps part, a
 * guard is spawned below and lifted, its body returns to physics and the flaps close. The flag
 * _opening covers the sliding flaps and _instantiatedPoliceman the time from the spawn on, so
 * repeated calls do nothing while either is set. The two tweens whose callbacks use this trap are
 * linked to it.
 */
#include "game/level/EntranceTrap.h"

#include "game/base/GameStates.h"
#include "game/level/Map.h"
#include "game/level/PolicemanBehavior.h"
#include "game/toolbox/QvObjectExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Trace.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace Qorvin {

namespace {

constexpr float FLAP_TIME = 0.5f;
constexpr float RISE_TIME = 1.f;
constexpr float RISE_DEPTH = 2.f;

}  // namespace

void EntranceTrap::Fields(platform::FieldVisitor& v) { v("policeman", policeman); }

void EntranceTrap::Awake() {
  QVBehaviour::Awake();
  if (gameObject().children().empty()) return;
  const platform::GameObject& hatch = *gameObject().children().front();
  _leftTrap = QvObjectExtensions::GetChildObjectByName(hatch, "LeftTrap");
  _rightTrap = QvObjectExtensions::GetChildObjectByName(hatch, "RightTrap");
}

PolicemanBehavior* EntranceTrap::instantiatedPoliceman() const { return _instantiatedPoliceman.get(); }

void EntranceTrap::OpenTrap() {
  if (_instantiatedPoliceman || _opening) return;
  _opening = true;
  if (platform::Trace::Enabled()) platform::Trace::Emit("trap", {{"name", gameObject().name()}, {"open", true}});
  if (_leftTrap) platform::Tweens::LocalMoveX(_leftTrap->transform(), -1.f, FLAP_TIME).SetEase(platform::Ease::Linear);
  if (_rightTrap) {
    // The right flap alone carries the chain on; a trap without it spawns the guard at once.
    platform::Tweens::LocalMoveX(_rightTrap->transform(), 1.f, FLAP_TIME)
        .SetEase(platform::Ease::Linear)
        .SetLink(*this)
        .OnComplete([this] { SpawnPoliceman(); });
  } else {
    SpawnPoliceman();
  }
}

void EntranceTrap::SpawnPoliceman() {
  // Cleared before the early returns, so a trap that ends up without a guard can be opened again.
  _opening = false;
  if (!policeman) return;
  const GameStates* game = GameStates::Current();
  platform::Transform* map = game ? game->MapTransform() : nullptr;
  const platform::Transform& t = transform();
  platform::GameObject* copy =
      platform::Instantiate(policeman->gameObject(), t.position() - platform::Vec3::up * RISE_DEPTH, t.rotation(), map);
  if (!copy) return;
  _instantiatedPoliceman = copy->GetComponent<PolicemanBehavior>();
  // Carried up by the tween, not by physics: gravity would pile up a fall through the floor on the way.
  platform::Ref<platform::Rigidbody> body = copy->GetComponent<platform::Rigidbody>();
  if (body) body->SetIsKinematic(true);
  // The target is the fixed height 0, not the trap's own: a trap at height 0 starts its guard at
  // -2 and lifts it 2 units in one second.
  platform::Tweens::MoveY(copy->transform(), 0.f, RISE_TIME)
      .SetEase(platform::Ease::Linear)
      .SetLink(*this)
      .OnComplete([this, body] {
        // A guard that died on the way up stays kinematic, yet the flaps still close.
        if (body && !(_instantiatedPoliceman && _instantiatedPoliceman->isDead)) {
          body->SetIsKinematic(false);
          body->SetVelocity(platform::Vec3::zero);
        }
        CloseTrap();
      });
}

void EntranceTrap::CloseTrap() {
  if (_leftTrap) platform::Tweens::LocalMoveX(_leftTrap->transform(), 0.f, FLAP_TIME).SetEase(platform::Ease::Linear);
  if (_rightTrap) platform::Tweens::LocalMoveX(_rightTrap->transform(), 0.f, FLAP_TIME).SetEase(platform::Ease::Linear);
}

}  // namespace Qorvin
