#include "game/powers/SpellBuffaloSpawn.h"

#include "platform/engine/Fields.h"

void SpellBuffaloSpawn::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
}

void SpellBuffaloSpawn::DisableSpell() {
  if (isActivated) SoftDisableSpell();
}

void SpellBuffaloSpawn::Fields(platform::FieldVisitor& v) { SpellBase::Fields(v); }
