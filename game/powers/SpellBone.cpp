/*
 * Supplies what is particular to the Bone blast, while SpellBlast provides the start and end: the
 * radius, the animator bool, the effect and the fate of a struck guard.
 */
#include "game/powers/SpellBone.h"

#include "game/level/PolicemanBehavior.h"
#include "game/powers/PlayerAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Fields.h"
#include "platform/physics/Collider.h"

namespace Qorvin {

const int SpellBone::BONE = platform::Animator::StringToHash("Bone");

// Stored level 1 gives a radius of 4, level 4 gives 8.
void SpellBone::SetupLevel() { rangeAOE = static_cast<float>(AtLevel(spellLevel)); }

void SpellBone::Fields(platform::FieldVisitor& v) {
  SpellBlast::Fields(v);
  v("fxBone", fxBone);
  v("fxGhostEnd", fxGhostEnd);
  v("fxBlood", fxBlood);
}

void SpellBone::ActiveSpell(bool forceActive) {
  // On false the bone effect is skipped.
  if (!StartBlast(forceActive, BONE, fxBone)) return;
  if (PlayerAnimation* effects = playerAnimation()) effects->BoneAOE();
}

void SpellBone::DisableSpell() { EndBlast(BONE); }

void SpellBone::StrikeGuard(PolicemanBehavior& guard, platform::Collider& collider) {
  guard.KillMe("bone");
  PlayerAnimation::SpawnUnderMap(fxBlood, collider.transform().position(), platform::Quat::identity);
}

}  // namespace Qorvin
