#include "game/powers/SpellGhost.h"

#include "game/core/Player.h"
#include "game/core/PlayerAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Fields.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace Qorvin {

const int SpellGhost::GHOST = platform::Animator::StringToHash("Ghost");

void SpellGhost::SetupLevel() { timerEffect = spellLevel[static_cast<size_t>(levelIndex())]; }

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
  if (platform::Rigidbody* body = playerBody()) {
    body->SetUseGravity(false);
    body->SetConstraints(platform::RigidbodyConstraints::FreezeRotation |
                         platform::RigidbodyConstraints::FreezePositionY);
  }
  if (PLAYER) {
    _rise.Kill();
    _rise = platform::Tweens::MoveY(PLAYER->transform(), HEIGHT, RISE_TIME);
    PLAYER->ChangeLayer("Ghost");
  }
  if (PlayerAnimation* effects = playerAnimation()) effects->GhostTransformation();
}

void SpellGhost::DisableSpell() {
  if (!isActivated) return;
  BaseDisableSpell();
  SetPlayerBool(GHOST, false);
  // A rise still under way would lift the player again once gravity is back.
  _rise.Kill();
  if (platform::Rigidbody* body = playerBody()) {
    body->SetUseGravity(true);
    body->SetConstraints(platform::RigidbodyConstraints::FreezeRotation);
  }
  if (PLAYER) PLAYER->ChangeLayer("Default");
}

}  // namespace Qorvin
