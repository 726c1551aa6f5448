#include "game/powers/SpellLightning.h"

#include "game/core/Player.h"
#include "game/core/PlayerAnimation.h"
#include "game/level/PolicemanBehavior.h"
#include "game/powers/BlastDamage.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Fields.h"

namespace Qorvin {

const int SpellLightning::LIGHTING = platform::Animator::StringToHash("Lighting");

void SpellLightning::SetupLevel() { rangeAOE = static_cast<float>(AtLevel(spellLevel)); }

void SpellLightning::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("fxLighting", fxLighting);
  v("rangeAOE", rangeAOE);
}

void SpellLightning::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  if (PLAYER) PLAYER->currentSpellLevel = levelOfSpell();
  SetPlayerBool(LIGHTING, true);
  if (PLAYER)
    PlayerAnimation::SpawnUnderMap(fxLighting, PLAYER->transform().position(),
                                   transform().rotation() * platform::Quat::Euler(90.f, 0.f, 0.f));
  if (PlayerAnimation* effects = playerAnimation()) effects->LightningBlast();
}

void SpellLightning::DisableSpell() {
  if (!isActivated) return;
  SoftDisableSpell();
  SetPlayerBool(LIGHTING, false);
}

void SpellLightning::ExplosionDamage(const platform::Vector3& centre, float radius) {
  StrikeSphere(centre, radius, [](PolicemanBehavior& guard, platform::Collider&) { guard.Electrocuted("lightning"); });
}

}  // namespace Qorvin
