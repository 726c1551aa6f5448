#pragma once
// One power on the upgrade screen: its icon and level label; a tap moves it into the screen's slot.

#include <memory>

#include "game/base/QVBehaviour.h"
#include "game/powers/SpellsManager.h"

namespace platform {
class Button;
class Image;
class Sprite;
class TextBase;
}  // namespace platform

namespace Qorvin {

class SlotUpgrade;

class ButtonUpgradePower : public QVBehaviour {
 public:
  using TypeOfSpell = SpellsManager::TypeOfSpell;

  // None marks an unconfigured button.
  TypeOfSpell typeOfSpell = TypeOfSpell::None;
  std::shared_ptr<platform::Sprite> iconSpell;
  platform::Ref<platform::Image> selfImageSpell;
  // True while the button sits in the slot.
  bool isSelect = false;
  platform::Ref<platform::Image> focusImage;
  platform::Ref<SlotUpgrade> slotAssign;
  platform::Ref<platform::TextBase> tmpLevel;

  // "Lv.N", or "Max" from the top level on.
  static std::string LevelText(int level);

  void Awake() override;
  void OnEnable() override;
  void Fields(platform::FieldVisitor& v) override;

  // Runs on every enable and once the type is set.
  void Setup();
  void OnClick();
  void ProcessOnClick();
  void UpdateSpellLevelText(bool levelUp);
  void UpdateIconSpell();

 private:
  platform::Ref<platform::Button> _buttonSelectPower;
};

}  // namespace Qorvin
