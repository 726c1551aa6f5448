#include "game/powers/SpellBone.h"

#include "game/core/Player.h"
#include "game/core/PlayerAnimation.h"
#include "game/level/PolicemanBehavior.h"
#include "game/powers/BlastDamage.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Fields.h"
#include "platform/physics/Collider.h"

namespace Qorvin {

const int SpellBone::BONE = platform::Animator::StringToHash("Bone");

void SpellBone::SetupLevel() { rangeAOE = static_cast<float>(AtLevel(spellLevel)); }

void SpellBone::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("fxBone", fxBone);
  v("fxGhostEnd", fxGhostEnd);
  v("fxBlood", fxBlood);
  v("rangeAOE", rangeAOE);
}

void SpellBone::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  SetPlayerBool(BONE, true);
  if (PLAYER) {
    PLAYER->currentSpellLevel = levelOfSpell();
    // Turned by the button's own rotation, not the player's.
    PlayerAnimation::SpawnUnderMap(fxBone, PLAYER->transform().position(),
                                   transform().rotation() * platform::Quat::Euler(90.f, 0.f, 0.f));
  }
  if (PlayerAnimation* effects = playerAnimation()) effects->BoneAOE();
}

void SpellBone::DisableSpell() {
  if (!isActivated) return;
  SoftDisableSpell();
  SetPlayerBool(BONE, false);
}

void SpellBone::ExplosionDamage(const platform::Vector3& centre, float radius) {
  StrikeSphere(centre, radius, [this](PolicemanBehavior& guard, platform::Collider& collider) {
    guard.KillMe("bone");
    PlayerAnimation::SpawnUnderMap(fxBlood, collider.transform().position(), platform::Quat::identity);
  });
}

}  // namespace Qorvin
