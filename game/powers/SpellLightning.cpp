#include "game/powers/SpellLightning.h"

#include "platform/engine/Fields.h"

namespace Qorvin {

void SpellLightning::SetupLevel() { rangeAOE = static_cast<float>(spellLevel[static_cast<size_t>(levelIndex())]); }

void SpellLightning::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
}

void SpellLightning::DisableSpell() {
  if (isActivated) SoftDisableSpell();
}

void SpellLightning::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("rangeAOE", rangeAOE);
}

}  // namespace Qorvin
