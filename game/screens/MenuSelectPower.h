#pragma once
// The power selection screen shown before each level: choose powers into a row of slots, then play.

#include <functional>
#include <vector>

#include "game/powers/SpellsManager.h"
#include "game/screens/AMenu.h"

namespace platform {
class Button;
class GameObject;
class Slider;
}  // namespace platform

namespace Qorvin {

class ButtonSelectPower;
class SpellSlot;

class MenuSelectPower : public AMenu {
 public:
  // Slots the slider's scale fits.
  static constexpr int BASE_SLOTS = 3;

  platform::Ref<platform::GameObject> contentSpell;
  platform::Ref<ButtonSelectPower> pButtonSelectPower;
  std::vector<platform::Ref<SpellSlot>> spellSlots;
  std::vector<platform::Ref<ButtonSelectPower>> buttonSelectPowers;
  platform::Ref<platform::Slider> sliderComplete;
  platform::Ref<platform::Button> bPlay;
  std::vector<platform::Ref<ButtonSelectPower>> fakeSpell;
  bool isInGame = false;
  platform::Ref<SpellSlot> newSpellSlot;
  platform::Ref<platform::Button> bNewSlot;

  static inline std::function<void()> onSpellSetupOnMap;

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;
  void Display() override;
  void Display(bool inGame);

  void FillContent();
  void ClearContentSpell();
  bool HasFreeSlot() const;
  void GiveMeASlot(platform::Ref<ButtonSelectPower> button);
  void UpdateSlider();
  void SetupSlotsRunes();
  void AddSlot();
  void SetupSpellsOnMap();
  void UnlockAllSpell();

  // The types the slots hold, in slot order, skipping empty slots.
  std::vector<SpellsManager::TypeOfSpell> ChosenSpells() const;

 private:
  void OnPlayInterstitialDone();
  void OnNewSlotRewarded(bool earned);
  // Index of the first free slot, or -1.
  int FirstFreeSlot() const;

  bool _started = false;
};

}  // namespace Qorvin
