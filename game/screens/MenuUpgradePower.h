#pragma once
// The power upgrade screen: choose a power into the slot, see its price against the Mutant balance, and pay to
// raise its level (1 to 4). Nothing in the game flow opens it: a button wired in data calls Display, and bBack
// is wired in data too. The screen's animator plays "Upgrade"; the end of that state calls
// OnEndAnimationUpgrade.

#include <vector>

#include "game/powers/SpellsManager.h"
#include "game/screens/AMenu.h"

namespace platform {
class Animator;
class Button;
class GameObject;
class Slider;
class TextBase;
}  // namespace platform

namespace Qorvin {

class ButtonUpgradePower;
class SlotUpgrade;

class MenuUpgradePower : public AMenu {
 public:
  static const int UPGRADE;

  platform::Ref<platform::GameObject> contentSpell;
  platform::Ref<ButtonUpgradePower> pButtonUpgradePower;
  // Only the first slot is used.
  std::vector<platform::Ref<SlotUpgrade>> spellSlots;
  std::vector<platform::Ref<ButtonUpgradePower>> buttonUpgradePowerList;
  platform::Ref<platform::Button> bUpgrade;
  platform::Ref<platform::Button> bBack;
  platform::Ref<platform::TextBase> tmpCost;
  platform::Ref<platform::Slider> sliderComplete;

  // Whether `balance` buys the next level of a power at `level`: the price is met and the level below the top.
  static bool CanBuyAt(int balance, int level);

  void Awake() override;
  void Start() override;
  void Fields(platform::FieldVisitor& v) override;
  void Display() override;

  void FillContent();
  void ClearContentSpell();
  void GiveMeASlot(platform::Ref<ButtonUpgradePower> button);
  void UpdateSlider();
  // Pays (unless free) and raises the slot's power one level; false when nothing happened.
  bool UpgradeSpell(bool free);
  bool CanBuy() const;
  void SetupCostForThisSpell();
  void OnEndAnimationUpgrade();

  // The slot's power, None while the slot is free.
  SpellsManager::TypeOfSpell SlotType() const;

 private:
  SlotUpgrade* Slot() const;
  platform::Ref<platform::Animator> _selfAnimator;
};

}  // namespace Qorvin
