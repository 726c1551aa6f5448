/*
 * Fills in the lightning side of SpellBlast: radius, animator bool, effect and the guard's
 * reaction.
 */
#include "game/powers/SpellLightning.h"

#include "game/level/PolicemanBehavior.h"
#include "game/powers/PlayerAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Fields.h"

namespace Qorvin {

// The hash follows this exact spelling, which differs from the class name, so it must match the
// controller's parameter.
const int SpellLightning::LIGHTING = platform::Animator::StringToHash("Lighting");

// Stored level 2 gives a radius of 5.
void SpellLightning::SetupLevel() { rangeAOE = static_cast<float>(AtLevel(spellLevel)); }

void SpellLightning::Fields(platform::FieldVisitor& v) {
  SpellBlast::Fields(v);
  v("fxLighting", fxLighting);
}

void SpellLightning::ActiveSpell(bool forceActive) {
  if (!StartBlast(forceActive, LIGHTING, fxLighting)) return;
  if (PlayerAnimation* effects = playerAnimation()) effects->LightningBlast();
}

void SpellLightning::DisableSpell() { EndBlast(LIGHTING); }

void SpellLightning::StrikeGuard(PolicemanBehavior& guard, platform::Collider&) { guard.Electrocuted("lightning"); }

}  // namespace Qorvin
