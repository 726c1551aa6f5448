/*
 * Lifts the player through PlayerHover and multiplies its speed, then undoes both when the power
 * ends. Unlike powers that return to baseSpeed, this one restores the speed it found.
 */
#include "game/powers/SpellFly.h"

#include <string>

#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/PlayerAnimation.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/ui/NumberFormat.h"

namespace Qorvin {

void SpellFly::SetupLevel() {
  platform::Log::Info("EV : " + std::to_string(levelOfSpell()));
  timerEffect = AtLevel(spellLevel);
}

void SpellFly::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("fxFly", fxFly);
  v("fxFlyEnd", fxFlyEnd);
  v("speedMult", _speedMult);
  v("_playerSpeed", _playerSpeed);
}

void SpellFly::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  SetupLevel();
  platform::Log::Info(platform::NumberFormat::ToString(static_cast<double>(timerEffect)));
  if (PLAYER) PLAYER->Fly(true);
  PlayerAnimation::SpawnAtPlayer(fxFly, true);
  _hover.Lift(HEIGHT, RISE_TIME);
  if (PlayerMovement* movement = playerMovement()) {
    // Saved before the multiplication: a speed of 2 becomes 2.8 with the default factor, and
    // DisableSpell puts back 2 without dividing.
    _playerSpeed = movement->playerSpeed;
    movement->playerSpeed = movement->playerSpeed * _speedMult;
  }
}

void SpellFly::DisableSpell() {
  // Without this check, ending a power that never started would write the unset _playerSpeed to
  // the player.
  if (!isActivated) return;
  BaseDisableSpell();
  if (PLAYER) PLAYER->Fly(false);
  _hover.Land();
  if (PlayerMovement* movement = playerMovement()) movement->playerSpeed = _playerSpeed;
}

}  // namespace Qorvin
