#pragma once
// One power on the selection screen: locked until its floor is won, ad-paid for some powers, and moved into
// a slot when chosen.

#include <functional>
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

class SpellSlot;

class ButtonSelectPower : public QVBehaviour {
 public:
  using TypeOfSpell = SpellsManager::TypeOfSpell;

  static inline std::function<void(TypeOfSpell, bool)> onSpellSelect;

  TypeOfSpell typeOfSpell = TypeOfSpell::None;
  std::shared_ptr<platform::Sprite> iconSpell;
  platform::Ref<platform::Image> selfImageSpell;
  // True while the power is still LOCKED.
  bool isUnlock = false;
  // True while the button is NOT in a slot.
  bool isSelect = true;
  platform::Ref<platform::Image> focusImage;
  platform::Ref<SpellSlot> slotAssign;
  platform::Ref<platform::Image> lockImage;
  platform::Ref<platform::Image> lockImageABLevel;
  platform::Ref<platform::Image> rewardedImage;
  platform::Ref<platform::TextBase> tmpLvl;
  bool isRewarded = false;
  bool isLocked = false;

  void Awake() override;
  void OnEnable() override;
  void Fields(platform::FieldVisitor& v) override;

  // The setup that runs on every enable and once the type is set.
  void Setup();
  void OnClick();
  void ProcessOnClick(bool forceSelect);
  void UnlockSetup();
  bool IsFake() const;
  bool isRewardedUnlock() const { return _isRewardedUnlock; }

 private:
  void OnPowerRewarded(bool earned);

  platform::Ref<platform::Button> _buttonSelectPower;
  bool _isRewardedUnlock = false;
};

}  // namespace Qorvin
