/*
 * Hides the player by swapping its tag and sets the Chameleon animator bool, until SpellBase's
 * timer or a second tap calls DisableSpell. The tag and the bool set at the start must both be
 * undone at the end.
 */
#include "game/powers/SpellChameleon.h"

#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/PlayerAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Fields.h"
#include "platform/tween/Tweens.h"

namespace Qorvin {

const int SpellChameleon::CHAMELEON = platform::Animator::StringToHash("Chameleon");

// Stored level 2 reads entry 2, so the disguise lasts 4 seconds.
void SpellChameleon::SetupLevel() { timerEffect = AtLevel(spellLevel); }

void SpellChameleon::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("fxChameleon", fxChameleon);
  v("fxChameleonEnd", fxChameleonEnd);
}

void SpellChameleon::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  SetupLevel();
  if (PLAYER) PLAYER->gameObject().SetTag("Untagged");
  SetPlayerBool(CHAMELEON, true);
  PlayerAnimation::SpawnAtPlayer(fxChameleon, true);
  if (PlayerAnimation* effects = playerAnimation()) effects->ChameleonTransformation();
}

void SpellChameleon::DisableSpell() {
  // SoftDisableSpell clears this flag, so a second call cannot replay the end effect or reset the
  // speed again.
  if (!isActivated) return;
  // No common end: the fill keeps running down by itself.
  if (PLAYER) platform::Tweens::Scale(PLAYER->transform(), 1.f, 1.f);
  SoftDisableSpell();
  if (PLAYER) PLAYER->gameObject().SetTag("Player");
  SetPlayerBool(CHAMELEON, false);
  PlayerAnimation::SpawnAtPlayer(fxChameleonEnd, false);
  if (PlayerMovement* movement = playerMovement()) movement->playerSpeed = movement->baseSpeed;
}

}  // namespace Qorvin
