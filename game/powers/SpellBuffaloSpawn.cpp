/*
 * Spawns a ring of buffaloes in two steps. ActiveSpell leaves a callback with PlayerAnimation,
 * slows the player and calls MakeBuffaloSpawn; the callback then creates one buffalo for each turn
 * that DirectionsForLevel returns.
 */
#include "game/powers/SpellBuffaloSpawn.h"

#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/BuffaloBehavior.h"
#include "game/powers/PlayerAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"

const int SpellBuffaloSpawn::BUFFALOSPAWN = platform::Animator::StringToHash("BuffaloSpawn");

void SpellBuffaloSpawn::SetTypeOfSpell() {
  SpellBase::SetTypeOfSpell();
  set_typeOfSpell(TypeOfSpell::BuffaloSpawn);
}

void SpellBuffaloSpawn::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("fxBuffaloSpawn", fxBuffaloSpawn);
  v("pBuffaloVariable", pBuffaloVariable);
  v("_frontPlayer", _frontPlayer);
  v("_backPlayer", _backPlayer);
  v("_rightPlayer", _rightPlayer);
  v("_leftPlayer", _leftPlayer);
  v("_frontRightPlayer", _frontRightPlayer);
  v("_frontLeftPlayer", _frontLeftPlayer);
  v("_backRightPlayer", _backRightPlayer);
  v("_backLeftPlayer", _backLeftPlayer);
}

// Takes the level unclamped, unlike AtLevel: 0 has its own case, and a level outside 0 to 4 spawns
// nothing.
std::vector<platform::Vector3> SpellBuffaloSpawn::DirectionsForLevel(int level) const {
  switch (level) {
    case 0:
      return {_frontPlayer};
    case 1:
      return {_frontPlayer, _backPlayer};
    case 2:
      return {_frontPlayer, _rightPlayer, _leftPlayer};
    case 3:
      return {_frontPlayer, _backPlayer, _rightPlayer, _leftPlayer};
    // With the default turns the eight headings lie 45 degrees apart; -225 is the same heading as
    // 135.
    case 4:
      return {_frontPlayer,      _backPlayer,      _rightPlayer,     _leftPlayer,
              _frontRightPlayer, _backRightPlayer, _frontLeftPlayer, _backLeftPlayer};
    default:
      return {};
  }
}

void SpellBuffaloSpawn::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  // Set before MakeBuffaloSpawn runs, so the callback is already in place for that effect. The
  // captured Ref is tested first, which skips the spawn once the power is gone.
  PlayerAnimation::onSpellBuffaloSpawn = [self = platform::Ref<SpellBuffaloSpawn>(this)] {
    if (self) self->BuffaloSpawn();
  };
  SetPlayerBool(BUFFALOSPAWN, isActivated);
  PlayerAnimation::SpawnAtPlayer(fxBuffaloSpawn, true);
  if (PlayerMovement* movement = playerMovement()) movement->playerSpeed = SLOW_SPEED;
  if (PlayerAnimation* effects = playerAnimation()) effects->MakeBuffaloSpawn();
}

void SpellBuffaloSpawn::DisableSpell() {
  if (!isActivated) return;
  SoftDisableSpell();
  SetPlayerBool(BUFFALOSPAWN, false);
  // Returns to baseSpeed, not to the speed found at activation, which is not saved.
  if (PlayerMovement* movement = playerMovement()) movement->playerSpeed = movement->baseSpeed;
}

void SpellBuffaloSpawn::BuffaloSpawn() {
  for (const platform::Vector3& direction : DirectionsForLevel(levelOfSpell())) BuffaloSpawnInDirection(direction);
}

void SpellBuffaloSpawn::BuffaloSpawnInDirection(const platform::Vector3& direction) {
  if (!pBuffaloVariable || !PLAYER) return;
  const platform::Transform& t = PLAYER->transform();
  // The turn is applied in the player's own frame: facing 90 degrees, the default right turn of 90
  // sends the buffalo towards 180.
  PlayerAnimation::SpawnUnderMap(platform::Ref<platform::GameObject>(&pBuffaloVariable->gameObject()), t.position(),
                                 t.rotation() * platform::Quat::Euler(direction));
}
