#include "game/powers/SpellCop.h"

#include "platform/engine/Fields.h"

namespace Qorvin {

void SpellCop::SetupLevel() { timerEffect = spellLevel[static_cast<size_t>(levelIndex())]; }

void SpellCop::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  SetupLevel();
}

void SpellCop::DisableSpell() { BaseDisableSpell(); }

void SpellCop::Fields(platform::FieldVisitor& v) { SpellBase::Fields(v); }

}  // namespace Qorvin
