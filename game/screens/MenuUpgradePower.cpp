/*
 * Lets the player put one power into a slot, compare its price with the balance and raise its
 * level. FillContent builds the buttons, GiveMeASlot fills the slot, and SlotType is what the
 * price, the purchase check and the upgrade all go by. UpgradeSpell stores the payment and new
 * level first and only then starts the animation; OnEndAnimationUpgrade redraws the screen and
 * brings the buttons back. The animator is enabled only between those two calls.
 */
#include "game/screens/MenuUpgradePower.h"

#include <string>

#include "game/powers/SpellBase.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/DataManager.h"
#include "game/screens/ButtonUpgradePower.h"
#include "game/screens/SlotUpgrade.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenUi.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "toolkit/core/ADataManager.h"

namespace Qorvin {

namespace {
using Type = SpellsManager::TypeOfSpell;

// Without a data manager each power counts as being at the default level.
int StoredLevel(Type type) {
  return QVBehaviour::DATAMANAGER ? QVBehaviour::DATAMANAGER->GetSpellLevel(type) : DataManager::DEFAULT_SPELL_LEVEL;
}
int Balance() {
  return CurrencyManager::Instance ? CurrencyManager::Instance->GetCurrency(CurrencyManager::CurrencyType::Mutant) : 0;
}
// The price depends on the stored level, so it changes as soon as an upgrade is saved. Without a
// spells manager the static price for that level is used.
int Cost(Type type) {
  SpellsManager* spells = SpellsManager::Instance.get();
  if (!spells) return SpellsManager::SpellCostForLevel(StoredLevel(type));
  // The template reads its level through its own type: make sure it knows it.
  if (platform::Ref<SpellBase> t = spells->GetSpellTemplate(type)) t->SetTypeOfSpell();
  return spells->SpellCost(type);
}
void Show(const platform::Ref<platform::Button>& b, bool shown) {
  if (b) b->gameObject().SetActive(shown);
}
}  // namespace

// Hashed once, so the trigger is set by id and not by name.
const int MenuUpgradePower::UPGRADE = platform::Animator::StringToHash("Upgrade");

void MenuUpgradePower::Fields(platform::FieldVisitor& v) {
  v("contentSpell", contentSpell);
  v("pButtonUpgradePower", pButtonUpgradePower);
  v("spellSlots", spellSlots);
  v("bUpgrade", bUpgrade);
  v("bBack", bBack);
  v("tmpCost", tmpCost);
  v("sliderComplete", sliderComplete);
}

bool MenuUpgradePower::CanBuyAt(int balance, int level) {
  return level < DataManager::MAX_SPELL_LEVEL && balance >= SpellsManager::SpellCostForLevel(level);
}

void MenuUpgradePower::Awake() {
  AMenu::Awake();
  _selfAnimator = GetComponent<platform::Animator>();
}

void MenuUpgradePower::Start() {
  FillContent();
  if (bUpgrade) bUpgrade->onClick.AddListener(this, [this] { UpgradeSpell(false); });
}

void MenuUpgradePower::Display() {
  AMenu::Display();
  if (_selfAnimator) {
    // An animation cut short last time starts from its first state again.
    _selfAnimator->Rebind();
    // Stays off while the player is choosing; UpgradeSpell turns it on.
    _selfAnimator->SetEnabled(false);
  }
  if (sliderComplete) {
    platform::Tweens::Kill(*sliderComplete);
    sliderComplete->SetValue(0.f);
  }
  for (const auto& slot : spellSlots) {
    if (!slot) continue;
    // SlotType needs both a button and a slot that is not free, so the two are reset together.
    slot->buttonUpgradePower = nullptr;
    slot->isFree = true;
    slot->SetupSlot();
  }
  // Shown again while already shown, the buttons get no enable: un-choose them here.
  if (contentSpell)
    for (auto* b : contentSpell->GetComponentsInChildren<ButtonUpgradePower>()) b->Setup();
  Show(bUpgrade, false);
  // Left during an animation, the screen would come back without a way out.
  Show(bBack, true);
}

void MenuUpgradePower::ClearContentSpell() {
  if (!contentSpell) return;
  platform::Transform& t = contentSpell->transform();
  // Backwards, so that the indexes still to visit hold even if a child leaves the list.
  for (int i = t.childCount() - 1; i >= 0; --i) platform::Destroy(&t.GetChild(i).gameObject());
}

void MenuUpgradePower::FillContent() {
  ClearContentSpell();
  SpellsManager* manager = SpellsManager::Instance.get();
  if (!manager || !pButtonUpgradePower || !contentSpell) return;
  for (const auto& spellTemplate : manager->listOfAllSpell) {
    // The catalogue's empty entry (Glove has no power) gets no button.
    if (!spellTemplate) continue;
    if (!spellTemplate->isUpgradable) break;
    ButtonUpgradePower* button = platform::InstantiateComponent(*pButtonUpgradePower, &contentSpell->transform());
    if (!button) continue;
    spellTemplate->SetTypeOfSpell();
    button->typeOfSpell = spellTemplate->typeOfSpell();
    button->gameObject().SetName(std::string("Upgrade") + TypeOfSpellName(button->typeOfSpell));
    button->iconSpell = spellTemplate->MenuIcon();
    if (button->selfImageSpell) button->selfImageSpell->SetSprite(button->iconSpell);
    button->Setup();
  }
}

SlotUpgrade* MenuUpgradePower::Slot() const { return spellSlots.empty() ? nullptr : spellSlots.front().get(); }

// None stands for a missing slot, a free slot and a slot without a button alike, so callers need a
// single test.
Type MenuUpgradePower::SlotType() const {
  SlotUpgrade* slot = Slot();
  return slot && !slot->isFree && slot->buttonUpgradePower ? slot->buttonUpgradePower->typeOfSpell : Type::None;
}

void MenuUpgradePower::GiveMeASlot(platform::Ref<ButtonUpgradePower> button) {
  SlotUpgrade* slot = Slot();
  if (!slot || !button) return;
  // The old choice is released while the slot still refers to it; the assignment below overwrites
  // that reference.
  if (slot->buttonUpgradePower) slot->UnselectLastspell();
  if (StoredLevel(button->typeOfSpell) >= DataManager::MAX_SPELL_LEVEL) return;
  slot->buttonUpgradePower = button;
  button->slotAssign = slot;
  slot->isFree = false;
  slot->SetupSlot();
  // Both calls read the power through SlotType, so they come after the slot has been filled.
  UpdateSlider();
  SetupCostForThisSpell();
}

void MenuUpgradePower::UpdateSlider() {
  if (sliderComplete) {
    platform::Tweens::Kill(*sliderComplete);
    // There is a single slot, so the bar has no partial steps: each choice runs it from empty to
    // full in one second.
    sliderComplete->SetValue(0.f);
    platform::Tweens::SliderValue(*sliderComplete, 1.f, 1.f);
  }
  Show(bUpgrade, SlotType() != Type::None);
}

void MenuUpgradePower::SetupCostForThisSpell() {
  const Type type = SlotType();
  if (type == Type::None || !tmpCost) return;
  const int balance = Balance();
  const int cost = Cost(type);
  tmpCost->SetText(std::to_string(balance) + " / " + std::to_string(cost));
  // A balance equal to the price is enough, as in CanBuy: "50 / 50" is green and "49 / 50" is red.
  tmpCost->SetColor(balance < cost ? platform::Color{1.f, 0.f, 0.f, 1.f} : platform::Color{0.f, 1.f, 0.f, 1.f});
}

bool MenuUpgradePower::CanBuy() const {
  const Type type = SlotType();
  if (type == Type::None) return false;
  return Balance() >= Cost(type) && StoredLevel(type) < DataManager::MAX_SPELL_LEVEL;
}

bool MenuUpgradePower::UpgradeSpell(bool free) {
  const Type type = SlotType();
  if (type == Type::None) return false;
  // A free raise skips the price, which is why the level limit is tested again below.
  if (!free && !CanBuy()) return false;
  // Even a free raise never goes past the top level.
  const int level = StoredLevel(type);
  if (level >= DataManager::MAX_SPELL_LEVEL) return false;
  {
    // The price and the level it bought go in one commit.
    ADataManager::Transaction together;
    // Has to come before SetSpellLevel: Cost reads the stored level, so afterwards it would charge
    // the price of the following level.
    if (!free) CurrencyManager::Instance->AddCurrency(CurrencyManager::CurrencyType::Mutant, -Cost(type));
    if (DATAMANAGER) DATAMANAGER->SetSpellLevel(type, level + 1);
  }
  // Both buttons stay hidden during the animation, so it can't be left or paid for twice;
  // OnEndAnimationUpgrade restores them.
  Show(bUpgrade, false);
  Show(bBack, false);
  // Without an animation to end, the screen redraws at once instead of waiting for ever.
  if (!_selfAnimator || !_selfAnimator->controller()) {
    OnEndAnimationUpgrade();
    return true;
  }
  // The animator is off at this point and must run for the trigger to play and for the state's end
  // to be reported.
  _selfAnimator->SetEnabled(true);
  _selfAnimator->SetTrigger(UPGRADE);
  return true;
}

// Reached from the animation state's exit or directly from UpgradeSpell. The new level is already
// stored by then, so what is redrawn here belongs to the raised power.
void MenuUpgradePower::OnEndAnimationUpgrade() {
  SlotUpgrade* slot = Slot();
  const Type type = SlotType();
  if (slot && slot->buttonUpgradePower) {
    slot->buttonUpgradePower->UpdateSpellLevelText(false);
    slot->buttonUpgradePower->UpdateIconSpell();
    slot->UpdateIconSpell();
  }
  // With a top level of 4, a raise from 3 stores 4, and the upgrade button stays hidden.
  Show(bUpgrade, type != Type::None && StoredLevel(type) < DataManager::MAX_SPELL_LEVEL);
  Show(bBack, true);
  SetupCostForThisSpell();
  if (_selfAnimator) _selfAnimator->SetEnabled(false);
}

}  // namespace Qorvin
