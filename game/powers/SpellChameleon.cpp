#include "game/powers/SpellChameleon.h"

#include "platform/engine/Fields.h"

namespace Qorvin {

void SpellChameleon::SetupLevel() { timerEffect = spellLevel[static_cast<size_t>(levelIndex())]; }

void SpellChameleon::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  SetupLevel();
}

void SpellChameleon::DisableSpell() {
  if (isActivated) SoftDisableSpell();
}

void SpellChameleon::Fields(platform::FieldVisitor& v) { SpellBase::Fields(v); }

}  // namespace Qorvin
