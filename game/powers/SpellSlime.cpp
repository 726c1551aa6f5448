/*
 * Runs the aimed jump. ActiveSpell holds the player still and starts the CanonSlime routine, which
 * shows the zone and polls Aim once a frame. An accepted aim leaves its point in _target, ends the
 * loop and starts a turn; when the turn completes, the player is moved and DisableSpell cleans up.
 * isCanon marks the aiming phase and isTeleport the turn, and the two decide what a start or an
 * end may do in between.
 */
#include "game/powers/SpellSlime.h"

#include <string>

#include "game/base/GameStates.h"
#include "game/level/Map.h"
#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/PlayerAnimation.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiInput.h"

namespace Qorvin {

namespace {

constexpr int CAM_SLIME_LIVE = 11;
constexpr int CAM_MAIN_LIVE = 9;
// Turn targets of the jump and of the end: h + 1077 turns 3 degrees back by the short way, h + 720 stays.
constexpr float JUMP_TURN = 1077.f;
constexpr float END_TURN = 720.f;

// Takes the reference itself, so the caller's handle is emptied along with the object and a
// repeated call does nothing.
void DestroyZone(platform::Ref<platform::GameObject>& zone) {
  if (zone) platform::Destroy(zone.get());
  zone = nullptr;
}

}  // namespace

void SpellSlime::SetupLevel() { dist = static_cast<float>(AtLevel(spellLevel)); }

void SpellSlime::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("fxSlime", fxSlime);
  v("fxSlimeEnd", fxSlimeEnd);
  v("dist", dist);
  v("zone", zone);
  v("mask", mask);
  v("isCanon", isCanon);
  v("isTeleport", isTeleport);
}

bool SpellSlime::JoystickPressed() const { return _joystick && _joystick->isPress(); }

void SpellSlime::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  // Even a forced start is refused while the jump's turn runs, because its completion still has to
  // use _target and end the power.
  if (isTeleport) return;
  BaseActiveSpell();
  SetPlayerBool(Player::SLIME, true);
  isCanon = false;
  // An aiming routine left from an earlier start is stopped first, otherwise two loops would share
  // isCanon, newZone and _target.
  if (_canon) StopCoroutine(_canon);
  _canon = {};
  GameStates* game = GameStates::Current();
  platform::Joystick* joystick = game ? game->GetComponentInChildren<platform::Joystick>() : nullptr;
  if (joystick)
    _joystick = joystick;
  else
    platform::Log::Error("No Joystick child of Game");
  SetupLevel();
  PlayerAnimation::SpawnAtPlayer(fxSlime, true);
  // The stick now serves as the aiming trigger, so it must not also move the player; DisableSpell
  // gives movement back.
  if (PlayerMovement* movement = playerMovement()) movement->canMove = false;
  _canon = StartCoroutine(CanonSlime());
}

bool SpellSlime::Aim() {
  if (!CAM || !CAM->qvCamera || !PLAYER) return false;
  const platform::Vector2 pointer = platform::UiInput::pointerPosition();
  const platform::Ray ray = CAM->qvCamera->ScreenPointToRay(platform::Vector3(pointer, 0.f));
  platform::RaycastHit hit;
  if (!platform::Physics::Raycast(ray, hit, platform::Physics::Infinity, mask) || !hit.collider) return false;
  const platform::Vector3 player = PLAYER->transform().position();
  // The hit is brought to the player's own height, so the reach below is measured flat and the
  // jump does not change the height. _target is written before the point is accepted, so it also
  // follows rejected aims.
  _target = platform::Vector3(hit.point.x, player.y, hit.point.z);
  const int layer = hit.collider->gameObject().layer();
  // dist spans the whole zone, so the reach is half of it: stored level 1 gives dist 6 and accepts
  // points up to 3 away.
  if (layer == LANDING_LAYER && glm::distance(player, _target) <= dist * 0.5f) return true;
  platform::Log::Info(std::to_string(layer));
  return false;
}

platform::Routine SpellSlime::CanonSlime() {
  if (CAM) CAM->SwitchCam(CAM_SLIME_LIVE);
  if (PLAYER) PLAYER->gameObject().SetTag("Untagged");
  DestroyZone(newZone);
  if (zone && PLAYER) {
    // The copy is created under the player to start at its place, then handed to the map when
    // there is one.
    platform::GameObject* copy = platform::Instantiate(*zone, &PLAYER->transform(), false);
    const GameStates* game = GameStates::Current();
    if (platform::Transform* map = game ? game->MapTransform() : nullptr) copy->transform().SetParent(map, true);
    copy->transform().SetPosition(copy->transform().position() + platform::Vector3(0.f, ZONE_RAISE, 0.f));
    platform::Tweens::Scale(copy->transform(), dist, ZONE_GROW_TIME).SetEase(platform::Ease::Linear);
    newZone = copy;
  }
  isCanon = true;
  _target = PLAYER ? PLAYER->transform().position() : platform::Vector3(0.f);

  // Aiming: the jump goes once the stick is held with the pointer on a landing spot inside the zone.
  while (isCanon) {
    if (JoystickPressed() && Aim()) {
      isCanon = false;
      DestroyZone(newZone);
    }
    // This wait also runs after an accepted aim, so the turn begins a frame later.
    co_await platform::EndOfFrame{};
  }

  if (CAM) CAM->SwitchCam(CAM_MAIN_LIVE);
  // From here until the turn completes, DisableSpell stops at its isTeleport test, so an end
  // coming in mid-turn leaves the power active for the completion to finish.
  isTeleport = true;
  _canon = {};
  if (!PLAYER) {
    isTeleport = false;
    co_return;
  }
  const float heading = PLAYER->transform().eulerAngles().y;
  platform::Tweens::Rotate(PLAYER->transform(), platform::Vector3(0.f, heading + JUMP_TURN, 0.f), TURN_TIME)
      .SetLink(*this)
      .OnComplete([this] {
        if (PLAYER) PLAYER->transform().SetPosition(_target);
        // Cleared before the call below, which would otherwise return early and leave the power
        // active.
        isTeleport = false;
        DisableSpell();
      });
}

// The camera, zone, aiming routine and movement are restored on every call, even when the power is
// not active. The slot, animator flag, tag and closing turn follow only for an active power that
// is not in mid-jump.
void SpellSlime::DisableSpell() {
  if (CAM) CAM->SwitchCam(CAM_MAIN_LIVE);
  DestroyZone(newZone);
  if (_canon) StopCoroutine(_canon);
  _canon = {};
  isCanon = false;
  if (PlayerMovement* movement = playerMovement()) movement->canMove = true;
  if (!isActivated || isTeleport) return;
  // The slot is freed only when it still names this power (a late end must not free another one's slot).
  BaseDisableSpell();
  SetPlayerBool(Player::SLIME, false);
  if (!PLAYER) return;
  const float heading = PLAYER->transform().eulerAngles().y;
  platform::Tweens::Rotate(PLAYER->transform(), platform::Vector3(0.f, heading + END_TURN, 0.f), TURN_TIME);
  PLAYER->gameObject().SetTag("Player");
  PlayerAnimation::SpawnAtPlayer(fxSlime, true);
}

}  // namespace Qorvin
