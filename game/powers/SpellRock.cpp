#include "game/powers/SpellRock.h"

#include "platform/engine/Fields.h"

namespace Qorvin {

void SpellRock::SetupLevel() { timerEffect = spellLevel[static_cast<size_t>(levelIndex())]; }

void SpellRock::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  SetupLevel();
}

void SpellRock::DisableSpell() { BaseDisableSpell(); }

void SpellRock::Fields(platform::FieldVisitor& v) { SpellBase::Fields(v); }

}  // namespace Qorvin
