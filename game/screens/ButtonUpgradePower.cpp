/*
 * Shows a power's stored level and icon and lets a tap move it into or out of the upgrade slot.
 * Setup resets the button on each enable and refreshes label and icon; taps go through
 * ProcessOnClick, which asks the current game's upgrade menu for the slot. The level is read from
 * the store whenever it is needed, so the button holds no copy that could go stale.
 */
#include "game/screens/ButtonUpgradePower.h"

#include <string>

#include "game/base/GameStates.h"
#include "game/powers/SpellBase.h"
#include "game/progress/DataManager.h"
#include "game/screens/MenuUpgradePower.h"
#include "game/screens/SlotUpgrade.h"
#include "platform/engine/Fields.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenUi.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace Qorvin {

namespace {
// Falls back to the lowest level when no data manager is set, so the label and the top-level check
// still work.
int StoredLevel(SpellsManager::TypeOfSpell type) {
  return QVBehaviour::DATAMANAGER ? QVBehaviour::DATAMANAGER->GetSpellLevel(type) : DataManager::DEFAULT_SPELL_LEVEL;
}
}  // namespace

void ButtonUpgradePower::Fields(platform::FieldVisitor& v) {
  v("typeOfSpell", typeOfSpell);
  v("iconSpell", iconSpell);
  v("selfImageSpell", selfImageSpell);
  v("isSelect", isSelect);
  v("focusImage", focusImage);
  v("slotAssign", slotAssign);
  v("tmpLevel", tmpLevel);
}

// Level 3 gives "Lv.3"; 4, the top level, gives "Max".
std::string ButtonUpgradePower::LevelText(int level) {
  return level >= DataManager::MAX_SPELL_LEVEL ? "Max" : "Lv." + std::to_string(level);
}

void ButtonUpgradePower::Awake() {
  QVBehaviour::Awake();
  _buttonSelectPower = GetComponent<platform::Button>();
  if (_buttonSelectPower) _buttonSelectPower->onClick.AddListener(this, [this] { OnClick(); });
}

void ButtonUpgradePower::OnEnable() { Setup(); }

void ButtonUpgradePower::Setup() {
  if (typeOfSpell == TypeOfSpell::None) return;
  if (focusImage) focusImage->SetEnabled(false);
  // False means not in the slot here, the reverse of the flag of the same name in
  // ButtonSelectPower.
  isSelect = false;
  UpdateSpellLevelText(false);
  UpdateIconSpell();
}

void ButtonUpgradePower::OnClick() { ProcessOnClick(); }

void ButtonUpgradePower::ProcessOnClick() {
  // A power at the top level can be neither chosen nor released.
  if (StoredLevel(typeOfSpell) >= DataManager::MAX_SPELL_LEVEL) return;
  // Flipped first, so the code below acts on the new state: true asks for the slot, false gives it
  // back.
  isSelect = !isSelect;
  if (focusImage) focusImage->SetEnabled(isSelect);
  const GameStates* game = GameStates::Current();
  MenuUpgradePower* menu = game ? game->menuUpgradePower.get() : nullptr;
  if (isSelect) {
    if (menu) menu->GiveMeASlot(this);
    return;
  }
  if (!slotAssign) return;
  slotAssign->isFree = true;
  slotAssign->SetupSlot();
  if (menu) menu->UpdateSlider();
}

void ButtonUpgradePower::UpdateSpellLevelText(bool levelUp) {
  if (!tmpLevel) return;
  if (levelUp) {
    // Stops a bounce still running, so two tweens don't fight over the label's scale.
    platform::Tweens::Kill(*tmpLevel);
    platform::Ref<platform::TextBase> label = tmpLevel;
    // Two yoyo loops grow the label to 2 and bring it back to where it started. After a killed
    // bounce that start may be 1.5, say, so the end sets the scale to exactly 1.
    platform::Tweens::Scale(*tmpLevel, 2.f, 0.35f).SetLoops(2, platform::LoopType::Yoyo).OnComplete([label] {
      if (label) label->gameObject().transform().SetLocalScale(platform::Vector3(1.f));
    });
  }
  tmpLevel->SetText(LevelText(StoredLevel(typeOfSpell)));
}

void ButtonUpgradePower::UpdateIconSpell() {
  platform::Ref<SpellBase> t =
      SpellsManager::Instance ? SpellsManager::Instance->GetSpellTemplate(typeOfSpell) : nullptr;
  // Without a template the icon already configured on the button stays in use.
  if (t) iconSpell = t->MenuIcon();
  if (selfImageSpell) selfImageSpell->SetSprite(iconSpell);
}

}  // namespace Qorvin
