/*
 * Starts and ends the rock power. The start makes the player's body kinematic, sets the animator
 * flag and spawns the effect; the end undoes this and schedules a closing effect.
 */
#include "game/powers/SpellRock.h"

#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/PlayerAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Fields.h"
#include "platform/physics/Rigidbody.h"

namespace Qorvin {

const int SpellRock::ROCK = platform::Animator::StringToHash("Rock");

// With the values in the header, stored level 1 gives 3.5 and level 4 gives 7.
void SpellRock::SetupLevel() { timerEffect = AtLevel(spellLevel); }

void SpellRock::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("fxRock", fxRock);
  v("fxRockEnd", fxRockEnd);
}

void SpellRock::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  SetupLevel();
  SetPlayerBool(ROCK, true);
  PlayerAnimation::SpawnAtPlayer(fxRock, true);
  if (platform::Rigidbody* body = playerBody()) body->SetIsKinematic(true);
  if (PlayerAnimation* effects = playerAnimation()) effects->RockTransformation();
}

void SpellRock::DisableSpell() {
  // A second end stops here, so the closing effect is not scheduled twice.
  if (!isActivated) return;
  BaseDisableSpell();
  if (PLAYER) PLAYER->ResetRocks();
  if (platform::Rigidbody* body = playerBody()) body->SetIsKinematic(false);
  SetPlayerBool(ROCK, false);
  Invoke(
      "SpawnRockFx", [this] { SpawnRockFx(); }, END_FX_DELAY);
  // The speed returns to baseSpeed, not to a value saved at the start, so a change made meanwhile
  // is dropped.
  if (PlayerMovement* movement = playerMovement()) movement->playerSpeed = movement->baseSpeed;
}

void SpellRock::SpawnRockFx() { PlayerAnimation::SpawnAtPlayer(fxRockEnd, false); }

}  // namespace Qorvin
