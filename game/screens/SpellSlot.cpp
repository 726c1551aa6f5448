/*
 * Keeps a slot's images and remembered power in step with isFree and the held button, which are
 * set before SetupSlot is called.
 */
#include "game/screens/SpellSlot.h"

#include "game/screens/ButtonSelectPower.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Qorvin {

// Only the flag changes here; the old icon, button and prevPower stay until SetupSlot runs.
void SpellSlot::OnEnable() { isFree = true; }

void SpellSlot::Fields(platform::FieldVisitor& v) {
  v("buttonSelectPower", buttonSelectPower);
  v("prevPower", prevPower);
  v("iconSpell", iconSpell);
  v("emptySprite", emptySprite);
  v("isFree", isFree);
  v("bgButton", bgButton);
}

void SpellSlot::SetupSlot() {
  if (bgButton) bgButton->SetEnabled(!isFree);
  if (isFree) {
    buttonSelectPower = nullptr;
    if (iconSpell) iconSpell->SetSprite(emptySprite);
    prevPower = SpellsManager::TypeOfSpell::None;
    return;
  }
  if (!buttonSelectPower) return;
  if (iconSpell) iconSpell->SetSprite(buttonSelectPower->iconSpell);
  prevPower = buttonSelectPower->typeOfSpell;
}

}  // namespace Qorvin
