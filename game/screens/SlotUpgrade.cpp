/*
 * Shows the held power in the slot or the empty picture, driven by isFree and buttonUpgradePower.
 * Whoever changes these two calls SetupSlot afterwards to bring the images in line.
 */
#include "game/screens/SlotUpgrade.h"

#include "game/powers/SpellBase.h"
#include "game/powers/SpellsManager.h"
#include "game/progress/DataManager.h"
#include "game/screens/ButtonUpgradePower.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Qorvin {

void SlotUpgrade::Fields(platform::FieldVisitor& v) {
  v("buttonUpgradePower", buttonUpgradePower);
  v("iconSpell", iconSpell);
  v("emptySprite", emptySprite);
  v("bgButton", bgButton);
  v("isFree", isFree);
}

// A value of isFree read from data does not last: showing the slot again empties it.
void SlotUpgrade::OnEnable() {
  isFree = true;
  SetupSlot();
}

void SlotUpgrade::SetupSlot() {
  if (bgButton) bgButton->SetEnabled(!isFree);
  if (isFree) {
    buttonUpgradePower = nullptr;
    if (iconSpell) iconSpell->SetSprite(emptySprite);
    return;
  }
  // A taken slot without a button keeps its current picture.
  if (iconSpell && buttonUpgradePower) iconSpell->SetSprite(buttonUpgradePower->iconSpell);
}

void SlotUpgrade::UpdateIconSpell() {
  if (!buttonUpgradePower || !iconSpell || !SpellsManager::Instance) return;
  platform::Ref<SpellBase> t = SpellsManager::Instance->GetSpellTemplate(buttonUpgradePower->typeOfSpell);
  if (!t) return;
  // Entry level - 1: the icon of the level just reached.
  const int level = DATAMANAGER ? DATAMANAGER->GetSpellLevel(buttonUpgradePower->typeOfSpell) : 1;
  // A level of 0 wraps to a huge index, which the bounds check below rejects, so the icon stays as
  // it is.
  const auto index = static_cast<size_t>(level - 1);
  if (index < t->iconSpells.size()) iconSpell->SetSprite(t->iconSpells[index]);
}

void SlotUpgrade::UnselectLastspell() {
  if (buttonUpgradePower) buttonUpgradePower->ProcessOnClick();
}

}  // namespace Qorvin
