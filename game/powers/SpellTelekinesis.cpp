#include "game/powers/SpellTelekinesis.h"

#include <algorithm>
#include <string>

#include "game/level/Movable.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace Qorvin {

const int SpellTelekinesis::TELEKINESIE = platform::Animator::StringToHash("Telek");

namespace {

void DestroyObject(platform::Ref<platform::GameObject>& object) {
  if (object) platform::Destroy(object.get());
  object = nullptr;
}

}  // namespace

void SpellTelekinesis::SetupLevel() {
  objectNumber = AtLevel(spellLevel);
  _projectable = {};
}

void SpellTelekinesis::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("fxTelek", fxTelek);
  v("speedMult", _speedMult);
  v("objectNumber", objectNumber);
}

void SpellTelekinesis::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  for (const auto& prop : _projectable)
    if (prop) prop->set_isTelek(false);
  _projectable.clear();
  SetupLevel();
  SetPlayerBool(TELEKINESIE, true);
  // A copy left by an earlier start whose throw has not come yet would stay forever.
  DestroyObject(_fxTelekEnd);
  if (fxTelek && PLAYER) {
    platform::GameObject* copy = platform::Instantiate(*fxTelek, &PLAYER->transform(), false);
    copy->transform().SetPosition(copy->transform().position() + platform::Vector3(0.f, EFFECT_RAISE, 0.f));
    _fxTelekEnd = copy;
  }
  _hover.Lift(HEIGHT, RISE_TIME);
  if (PlayerMovement* movement = playerMovement()) {
    _playerSpeed = movement->playerSpeed;
    movement->playerSpeed = movement->playerSpeed * _speedMult;
  }
  // Ended and started again within one frame, the last pull has not yet seen its stop: it must not pull too.
  if (_pull) StopCoroutine(_pull);
  _pull = StartCoroutine(Telekinesis());
}

bool SpellTelekinesis::CheckInInArray(Movable* prop) const {
  if (!prop) return false;
  const bool known = std::any_of(_projectable.begin(), _projectable.end(),
                                 [prop](const platform::Ref<Movable>& p) { return p.get() == prop; });
  return !known && static_cast<int>(_projectable.size()) <= objectNumber;
}

platform::Routine SpellTelekinesis::Telekinesis() {
  _radius = 1.f;
  stopTelek = true;
  // Weak: a prop destroyed between steps (a laser, a level reset) reads as empty.
  std::vector<platform::Ref<platform::Collider>> found;
  // Each frame the search sphere grows until it holds as many props as the level allows, and every prop found
  // but not yet thrown is pulled toward the player.
  while (stopTelek) {
    const platform::Vector3 centre = PLAYER ? PLAYER->transform().position() : transform().position();
    if (static_cast<int>(_projectable.size()) <= objectNumber && _radius < SEARCH_LIMIT) {
      found = platform::Physics::OverlapSphere(centre, _radius);
      _radius += SEARCH_GROWTH * platform::Time::deltaTime();
    }
    for (const auto& collider : found) {
      if (!collider) continue;
      Movable* prop = collider->gameObject().GetComponent<Movable>();
      if (CheckInInArray(prop)) _projectable.emplace_back(prop);
    }
    for (const auto& prop : _projectable) {
      if (!prop || prop->isTelek()) continue;
      if (auto* body = prop->GetComponent<platform::Rigidbody>()) {
        const platform::Vector3 at = prop->transform().position();
        body->AddForce(platform::Vector3((centre.x - at.x) * PULL, 0.f, (centre.z - at.z) * PULL),
                       platform::ForceMode::Force);
      }
    }
    co_await platform::EndOfFrame{};
  }
}

void SpellTelekinesis::DisableSpell() {
  if (!isActivated) return;
  BaseDisableSpell();
  SetPlayerBool(TELEKINESIE, false);
  _hover.Land();
  stopTelek = false;
  if (PlayerMovement* movement = playerMovement()) movement->playerSpeed = _playerSpeed;
  Invoke(
      "Shoot", [this] { Shoot(); }, SHOOT_DELAY);
}

void SpellTelekinesis::Shoot() {
  platform::Log::Info("Proj" + std::to_string(_projectable.capacity()));
  const platform::Vector3 centre = PLAYER ? PLAYER->transform().position() : transform().position();
  for (const auto& prop : _projectable) {
    if (!prop) continue;
    const platform::Vector3 at = prop->transform().position();
    if (glm::distance(at, centre) > SHOOT_REACH) continue;
    if (auto* body = prop->GetComponent<platform::Rigidbody>())
      body->AddForce(platform::Vector3((at.x - centre.x) * SHOOT_FORCE, SHOOT_LIFT, (at.z - centre.z) * SHOOT_FORCE),
                     platform::ForceMode::Force);
    prop->set_isTelek(true);
  }
  DestroyObject(_fxTelekEnd);
}

void SpellTelekinesis::OnDestroyNotQuitting() {
  // The button goes with the bar; its effect on the player must not outlive it.
  DestroyObject(_fxTelekEnd);
}

}  // namespace Qorvin
