#include "game/powers/SpellTelekinesis.h"

#include "platform/engine/Fields.h"

namespace Qorvin {

void SpellTelekinesis::SetupLevel() { objectNumber = spellLevel[static_cast<size_t>(levelIndex())]; }

void SpellTelekinesis::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
}

void SpellTelekinesis::DisableSpell() { BaseDisableSpell(); }

void SpellTelekinesis::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("objectNumber", objectNumber);
}

}  // namespace Qorvin
