#include "game/powers/SpellGhost.h"

#include "platform/engine/Fields.h"

namespace Qorvin {

void SpellGhost::SetupLevel() { timerEffect = spellLevel[static_cast<size_t>(levelIndex())]; }

void SpellGhost::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  SetupLevel();
}

void SpellGhost::DisableSpell() { BaseDisableSpell(); }

void SpellGhost::Fields(platform::FieldVisitor& v) { SpellBase::Fields(v); }

}  // namespace Qorvin
