#include "game/powers/SpellBone.h"

#include "platform/engine/Fields.h"

namespace Qorvin {

void SpellBone::SetupLevel() { rangeAOE = static_cast<float>(spellLevel[static_cast<size_t>(levelIndex())]); }

void SpellBone::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
}

void SpellBone::DisableSpell() {
  if (isActivated) SoftDisableSpell();
}

void SpellBone::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("rangeAOE", rangeAOE);
}

}  // namespace Qorvin
