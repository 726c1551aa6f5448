/*
 * Drives one power button through lock, ad and slot. Setup works out the lock and the labels on
 * each enable; a tap then goes through OnClick, which puts an unpaid ad power behind a rewarded
 * ad, to ProcessOnClick, which moves the power into a slot or out again. The menu hands out slots,
 * and the static onSpellSelect callback hears of both moves.
 */
#include "game/screens/ButtonSelectPower.h"

#include <string>

#include "game/base/GameStates.h"
#include "game/powers/UnlockManager.h"
#include "game/screens/AdCalls.h"
#include "game/screens/MenuSelectPower.h"
#include "game/screens/SpellSlot.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace Qorvin {

void ButtonSelectPower::Fields(platform::FieldVisitor& v) {
  v("typeOfSpell", typeOfSpell);
  v("iconSpell", iconSpell);
  v("selfImageSpell", selfImageSpell);
  v("isUnlock", isUnlock);
  v("isSelect", isSelect);
  v("focusImage", focusImage);
  v("slotAssign", slotAssign);
  v("lockImage", lockImage);
  v("lockImageABLevel", lockImageABLevel);
  v("rewardedImage", rewardedImage);
  v("tmpLvl", tmpLvl);
  v("isRewarded", isRewarded);
  v("isLocked", isLocked);
}

void ButtonSelectPower::Awake() {
  QVBehaviour::Awake();
  _buttonSelectPower = GetComponent<platform::Button>();
  // Attached in Awake and not in Setup, which runs again on each enable and would add a further
  // listener each time.
  if (_buttonSelectPower) _buttonSelectPower->onClick.AddListener(this, [this] { OnClick(); });
  if (lockImageABLevel) lockImageABLevel->gameObject().SetActive(true);
  if (lockImage) lockImage->gameObject().SetActive(false);
}

void ButtonSelectPower::OnEnable() { Setup(); }

void ButtonSelectPower::Setup() {
  // A button without a type is left untouched; whoever sets the type later has to call Setup.
  if (typeOfSpell == TypeOfSpell::None) return;
  if (focusImage) focusImage->SetEnabled(false);
  // An ad pays only until the next Setup, after which the power asks for one again.
  _isRewardedUnlock = false;
  isSelect = true;
  if (typeOfSpell == TypeOfSpell::BuffaloSpawn || typeOfSpell == TypeOfSpell::Cop) {
    isRewarded = true;
    // Offered only while a rewarded ad is loaded.
    gameObject().SetActive(AdCalls::IsRewardedAdReady());
  }
  // Must run before the lines below, which read the isUnlock it sets.
  UnlockSetup();
  if (lockImageABLevel) lockImageABLevel->gameObject().SetActive(isUnlock);
  const int unlockLevel = UnlockManager::Instance ? UnlockManager::Instance->SpellUnlockLevel(typeOfSpell) : 0;
  // Floor 0 means the power is never locked, so the label keeps its text; a power unlocked by
  // floor 8 shows "Floor 8".
  if (unlockLevel != 0 && tmpLvl) tmpLvl->SetText("Floor " + std::to_string(unlockLevel));
  // A fake entry only lends its icon: chosen, it plays as Ghost.
  if (IsFake()) {
    if (selfImageSpell) selfImageSpell->SetSprite(iconSpell);
    // The swap comes last because the lock and floor lookups above use the entry's own type.
    typeOfSpell = TypeOfSpell::Ghost;
  }
}

void ButtonSelectPower::UnlockSetup() {
  // True means locked, so the button is interactable on the opposite value. Without an
  // UnlockManager nothing is locked.
  isUnlock = UnlockManager::Instance && UnlockManager::Instance->SpellIsUnlock(typeOfSpell);
  if (lockImage) lockImage->SetEnabled(isUnlock);
  if (rewardedImage) rewardedImage->SetEnabled(isRewarded && !_isRewardedUnlock);
  if (_buttonSelectPower) _buttonSelectPower->SetInteractable(!isUnlock);
}

bool ButtonSelectPower::IsFake() const { return IsFakeSpell(typeOfSpell); }

void ButtonSelectPower::OnClick() {
  if (isRewarded && !_isRewardedUnlock) {
    platform::Ref<ButtonSelectPower> self(this);
    AdCalls::ShowRewarded([self](bool earned) {
      if (self) self->OnPowerRewarded(earned);
    });
    return;
  }
  ProcessOnClick(false);
}

void ButtonSelectPower::OnPowerRewarded(bool earned) {
  if (!earned) return;
  // Runs even when no slot is free; the power then stays unchosen but counts as paid, so a later
  // tap chooses it without another ad.
  ProcessOnClick(false);
  _isRewardedUnlock = true;
  if (rewardedImage) rewardedImage->SetEnabled(false);
}

// The first tap finds isSelect true, takes a slot and reports (type, false); the next finds it
// false, frees the slot and reports (type, true). forceSelect takes the first path whatever
// isSelect says.
void ButtonSelectPower::ProcessOnClick(bool forceSelect) {
  if (isLocked) return;
  const GameStates* game = GameStates::Current();
  MenuSelectPower* menu = game ? game->menuSelectPower.get() : nullptr;
  if (forceSelect || isSelect) {
    // Checked before any state changes, so a tap with all slots taken leaves the button as it was.
    if (!menu || !menu->HasFreeSlot()) return;
    isSelect = false;
    if (focusImage) focusImage->SetEnabled(true);
    menu->GiveMeASlot(this);
    if (onSpellSelect) onSpellSelect(typeOfSpell, false);
    return;
  }
  // Without an assigned slot there is nothing to free, and the button stays marked as chosen.
  if (!slotAssign) return;
  isSelect = true;
  if (focusImage) focusImage->SetEnabled(false);
  slotAssign->isFree = true;
  if (onSpellSelect) onSpellSelect(typeOfSpell, true);
  slotAssign->SetupSlot();
  if (menu) menu->UpdateSlider();
}

}  // namespace Qorvin
