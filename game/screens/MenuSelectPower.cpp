/*
 * Runs the choice of powers before a level. FillContent builds a button per power template,
 * GiveMeASlot binds a button to the first free slot, and UpdateSlider shows the progress and
 * reveals play. Play passes through an interstitial into the Playing state, after which the chosen
 * powers go to the map. The slots are the shared state: free places are found by isFree but the
 * chosen powers are read from buttonSelectPower, so the two must change together.
 */
#include "game/screens/MenuSelectPower.h"

#include "game/base/GameStates.h"
#include "game/level/Map.h"
#include "game/powers/SpellBase.h"
#include "game/powers/UnlockManager.h"
#include "game/progress/DataManager.h"
#include "game/screens/AdCalls.h"
#include "game/screens/ButtonSelectPower.h"
#include "game/screens/SpellSlot.h"
#include "game/toolbox/ExtensionMethods.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenUi.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace Qorvin {

using TypeOfSpell = SpellsManager::TypeOfSpell;

void MenuSelectPower::Fields(platform::FieldVisitor& v) {
  v("contentSpell", contentSpell);
  v("pButtonSelectPower", pButtonSelectPower);
  v("spellSlots", spellSlots);
  v("sliderComplete", sliderComplete);
  v("bPlay", bPlay);
  v("fakeSpell", fakeSpell);
  v("isInGame", isInGame);
  v("newSpellSlot", newSpellSlot);
  v("bNewSlot", bNewSlot);
}

void MenuSelectPower::Start() {
  _started = true;
  FillContent();
  if (bPlay) {
    bPlay->onClick.AddListener(this, [this] {
      platform::Ref<MenuSelectPower> self(this);
      AdCalls::ShowInterstitial([self] {
        if (self) self->OnPlayInterstitialDone();
      });
    });
  }
  // A slot unlocked earlier joins the row at once and its button gets no handler; otherwise the
  // button offers it for a rewarded ad.
  if (DATAMANAGER && DATAMANAGER->IsNewSlotUnlocked()) {
    AddSlot();
  } else if (bNewSlot) {
    bNewSlot->onClick.AddListener(this, [this] {
      platform::Ref<MenuSelectPower> self(this);
      AdCalls::ShowRewarded([self](bool earned) {
        if (self) self->OnNewSlotRewarded(earned);
      });
    });
  }
  if (newSpellSlot) {
    newSpellSlot->buttonSelectPower = nullptr;
    newSpellSlot->SetupSlot();
  }
}

void MenuSelectPower::Display() {
  AMenu::Display();
  FillContent();
  isInGame = false;
  if (bPlay) bPlay->gameObject().SetActive(false);
  if (sliderComplete) {
    // A tween left from the last showing would overwrite the 0 set next.
    platform::Tweens::Kill(*sliderComplete);
    sliderComplete->SetValue(0.f);
  }
  SetupSlotsRunes();
}

void MenuSelectPower::Display(bool inGame) {
  // Display() resets isInGame to false, so the flag has to be set after it.
  Display();
  isInGame = inGame;
}

void MenuSelectPower::ClearContentSpell() {
  if (!contentSpell) return;
  // Objects go at the end of the frame, so the old buttons are still children while FillContent
  // adds the new ones.
  for (const auto& child : contentSpell->children()) platform::Destroy(child.get());
}

void MenuSelectPower::FillContent() {
  ClearContentSpell();
  buttonSelectPowers.clear();
  SpellsManager* manager = SpellsManager::Instance.get();
  if (!manager || !pButtonSelectPower || !contentSpell) return;
  for (const auto& spellTemplate : manager->listOfAllSpell) {
    // Powers without a template (Glove) are not offered.
    if (!spellTemplate) continue;
    ButtonSelectPower* button = platform::InstantiateComponent(*pButtonSelectPower, &contentSpell->transform());
    if (!button) continue;
    // The type is set on the template before it is read, since the name and the unlock check below
    // depend on it.
    spellTemplate->SetTypeOfSpell();
    button->typeOfSpell = spellTemplate->typeOfSpell();
    button->gameObject().SetName(std::string("Select") + TypeOfSpellName(button->typeOfSpell));
    button->iconSpell = spellTemplate->MenuIcon();
    if (button->selfImageSpell) button->selfImageSpell->SetSprite(button->iconSpell);
    // Without an unlock manager each power counts as locked.
    button->isUnlock = UnlockManager::Instance && UnlockManager::Instance->SpellIsUnlock(button->typeOfSpell);
    button->Setup();
    // This list holds only the locked powers, not each button created.
    if (!button->isUnlock) buttonSelectPowers.push_back(button);
  }
}

int MenuSelectPower::FirstFreeSlot() const {
  for (size_t i = 0; i < spellSlots.size(); ++i)
    if (spellSlots[i] && spellSlots[i]->isFree) return static_cast<int>(i);
  return -1;
}

bool MenuSelectPower::HasFreeSlot() const { return FirstFreeSlot() >= 0; }

void MenuSelectPower::GiveMeASlot(platform::Ref<ButtonSelectPower> button) {
  const int index = FirstFreeSlot();
  if (index < 0 || !button) return;
  // FirstFreeSlot skips null entries, so the index found always leads to a real slot.
  SpellSlot& slot = *spellSlots[static_cast<size_t>(index)];
  slot.buttonSelectPower = button;
  // Slot and button point at each other; both links are set before the slot is redrawn.
  button->slotAssign = &slot;
  slot.isFree = false;
  slot.SetupSlot();
  UpdateSlider();
}

void MenuSelectPower::UpdateSlider() {
  // The bar follows the index of the first free slot, not the number taken. With three base slots,
  // index 1 gives 1/3 and index 2 gives 2/3; with no slot free it is full. If slot 0 is free while
  // slot 1 is taken, the target is 0.
  const int free = FirstFreeSlot();
  const float target =
      free >= 0 ? ExtensionMethods::Remap(static_cast<float>(free), 0.f, static_cast<float>(BASE_SLOTS), 0.f, 1.f)
                : 1.f;
  if (sliderComplete) {
    platform::Tweens::Kill(*sliderComplete);
    platform::Tweens::SliderValue(*sliderComplete, target, 1.f);
  }
  bool anyTaken = false;
  for (const auto& s : spellSlots)
    if (s && !s->isFree) anyTaken = true;
  if (bPlay) bPlay->gameObject().SetActive(anyTaken);
}

// Two passes, so that no slot is redrawn while another still holds an old choice.
void MenuSelectPower::SetupSlotsRunes() {
  for (const auto& s : spellSlots)
    if (s) s->buttonSelectPower = nullptr;
  for (const auto& s : spellSlots)
    if (s) s->SetupSlot();
}

void MenuSelectPower::AddSlot() {
  if (bNewSlot) bNewSlot->gameObject().SetActive(false);
  if (!newSpellSlot) return;
  for (const auto& s : spellSlots)
    if (s == newSpellSlot) return;  // bought once; never two copies of it in the row
  newSpellSlot->gameObject().SetActive(true);
  spellSlots.push_back(newSpellSlot);
}

std::vector<TypeOfSpell> MenuSelectPower::ChosenSpells() const {
  std::vector<TypeOfSpell> chosen;
  for (const auto& s : spellSlots) {
    if (!s || !s->buttonSelectPower) continue;
    if (s->buttonSelectPower->typeOfSpell == TypeOfSpell::None) continue;
    chosen.push_back(s->buttonSelectPower->typeOfSpell);
  }
  return chosen;
}

void MenuSelectPower::SetupSpellsOnMap() {
  // Old spell buttons are reset before the map creates the new ones.
  if (SpellsManager::Instance) SpellsManager::Instance->ResetSpellsButtons();
  const std::vector<TypeOfSpell> chosen = ChosenSpells();
  // Custom events 0 to 3 are the deaths and the catch; the powers chosen follow them, Ghost (1) at 4.
  for (TypeOfSpell t : chosen) AdCalls::AddCustomEvent(static_cast<int>(t) + 3, 1);
  if (GameStates* game = GameStates::Current(); game && game->map) {
    // CreateSpells takes no arguments, so the list has to be in place before the call.
    game->map->spellsOnMap = chosen;
    game->map->CreateSpells();
  }
  // One handler at most, shared by all instances. Calling an empty std::function throws, hence the
  // test.
  if (onSpellSetupOnMap) onSpellSetupOnMap();
}

void MenuSelectPower::UnlockAllSpell() {
  if (DATAMANAGER)
    for (int i = 0; i < 25; ++i) DATAMANAGER->NextLevel();
  if (!contentSpell) return;
  for (ButtonSelectPower* b : contentSpell->GetComponentsInChildren<ButtonSelectPower>(true)) b->UnlockSetup();
}

void MenuSelectPower::OnPlayInterstitialDone() {
  // The state changes first, so the powers go to the map that GameStates holds once Playing is
  // set.
  if (GameStates* game = GameStates::Current()) game->SetState(GameStates::States::Playing);
  SetupSpellsOnMap();
}

void MenuSelectPower::OnNewSlotRewarded(bool earned) {
  // An ad that was not watched to its reward leaves both the row and the saved data unchanged.
  if (!earned) return;
  AddSlot();
  // Saved so that the next Start adds the slot without an ad.
  if (DATAMANAGER) DATAMANAGER->SetNewSlotUnlock();
}

}  // namespace Qorvin
