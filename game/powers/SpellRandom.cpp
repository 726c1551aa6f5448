#include "game/powers/SpellRandom.h"

#include "platform/engine/Fields.h"

namespace Qorvin {

void SpellRandom::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("spell", spell);
}

void SpellRandom::ActiveSpell(bool /*forceActive*/) {
  SpellsManager* manager = SpellsManager::Instance.get();
  if (!manager) return;
  SpellBase* current = manager->RunningSpell();
  if (current && current != this) return;
  if (spell) {
    DisableSpell();
    return;
  }
  platform::Ref<SpellBase> chosen = manager->RandomSpell();
  // Too small a catalogue, an empty entry or another Random template: the tap does nothing.
  if (!chosen || dynamic_cast<SpellRandom*>(chosen.get())) return;
  spell = chosen;
  spell->SetTypeOfSpell();  // a template only knows its type once told
  spell->ActiveSpell(true);
  timerEffect = spell->timerEffect;
  BaseActiveSpell();
}

void SpellRandom::DisableSpell() {
  if (!isActivated || !spell) return;
  BaseDisableSpell();
  spell->DisableSpell();
  timerEffect = spell->timerEffect;
  spell = nullptr;
}

}  // namespace Qorvin
