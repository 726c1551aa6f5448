#include "game/powers/SpellSlime.h"

#include "platform/engine/Fields.h"

namespace Qorvin {

void SpellSlime::SetupLevel() { dist = static_cast<float>(spellLevel[static_cast<size_t>(levelIndex())]); }

void SpellSlime::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
}

void SpellSlime::DisableSpell() { BaseDisableSpell(); }

void SpellSlime::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("dist", dist);
}

}  // namespace Qorvin
