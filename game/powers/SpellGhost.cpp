/*
 * Sets the Ghost animator bool, lifts the player through PlayerHover and moves it to another
 * layer; DisableSpell reverses these three changes.
 */
#include "game/powers/SpellGhost.h"

#include "game/player/Player.h"
#include "game/powers/PlayerAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Fields.h"

namespace Qorvin {

const int SpellGhost::GHOST = platform::Animator::StringToHash("Ghost");

// Stored level 3 gives 6 seconds.
void SpellGhost::SetupLevel() { timerEffect = AtLevel(spellLevel); }

void SpellGhost::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("fxGhost", fxGhost);
  v("fxGhostEnd", fxGhostEnd);
}

void SpellGhost::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  SetupLevel();
  SetPlayerBool(GHOST, true);
  PlayerAnimation::SpawnAtPlayer(fxGhostEnd, true);
  _hover.Lift(HEIGHT, RISE_TIME);
  if (PLAYER) PLAYER->ChangeLayer("Ghost");
  if (PlayerAnimation* effects = playerAnimation()) effects->GhostTransformation();
}

void SpellGhost::DisableSpell() {
  if (!isActivated) return;
  BaseDisableSpell();
  SetPlayerBool(GHOST, false);
  _hover.Land();
  // The layer held before activation is not remembered; the player goes to "Default" whatever it
  // was.
  if (PLAYER) PLAYER->ChangeLayer("Default");
}

}  // namespace Qorvin
