#include "game/powers/SpellFly.h"

#include <string>

#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/ui/NumberFormat.h"

namespace Qorvin {

void SpellFly::SetupLevel() {
  platform::Log::Info("EV : " + std::to_string(levelOfSpell()));
  timerEffect = spellLevel[static_cast<size_t>(levelIndex())];
}

void SpellFly::ActiveSpell(bool forceActive) {
  if (!ActivationAllowed(forceActive)) return;
  BaseActiveSpell();
  SetupLevel();
  platform::Log::Info(platform::NumberFormat::ToString(static_cast<double>(timerEffect)));
}

void SpellFly::DisableSpell() { BaseDisableSpell(); }

void SpellFly::Fields(platform::FieldVisitor& v) { SpellBase::Fields(v); }

}  // namespace Qorvin
