/*
 * Swaps the player's tag and plays the cop transformation for a time set by the level, then
 * restores tag, scale, speed and animator. Ending differs from the Chameleon power in two ways: it
 * uses the common end, which stops the button's tweens, and it calls a closing effect on
 * PlayerAnimation.
 */
#include "game/powers/SpellCop.h"

#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/PlayerAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Fields.h"
#include "platform/tween/TweenUi.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace Qorvin {

const int SpellCop::COP = platform::Animator::StringToHash("Cop");

// Stored level 4 lasts 9 seconds, level 1 lasts 5.
void SpellCop::SetupLevel() { timerEffect = AtLevel(spellLevel); }

void SpellCop::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("fxCop", fxCop);
  v("fxCopEnd", fxCopEnd);
}

void SpellCop::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  SetupLevel();
  if (PLAYER) PLAYER->gameObject().SetTag("Untagged");
  SetPlayerBool(COP, true);
  PlayerAnimation::SpawnAtPlayer(fxCop, true);
  if (PlayerAnimation* effects = playerAnimation()) effects->CopTranformation();
}

void SpellCop::DisableSpell() {
  // Keeps a power that is not running from resetting the tag, animator and speed that another
  // power may be using.
  if (!isActivated) return;
  BaseDisableSpell();
  // Back on the default controller first, so the bool is cleared where it will be read next.
  if (PLAYER) PLAYER->selfAnimator = PLAYER->mainAnimator();
  isActivated = false;
  if (PLAYER) {
    platform::Tweens::Scale(PLAYER->transform(), 1.f, 1.f);
    PLAYER->gameObject().SetTag("Player");
  }
  ReleaseSpellSlot();
  if (imageButton) platform::Tweens::ColorTo(*imageButton, baseColor, COLOR_DURATION);
  SetPlayerBool(COP, false);
  PlayerAnimation::SpawnAtPlayer(fxCopEnd, false);
  if (PlayerMovement* movement = playerMovement()) movement->playerSpeed = movement->baseSpeed;
  if (PlayerAnimation* effects = playerAnimation()) effects->CopTranformationEnd();
}

}  // namespace Qorvin
