#pragma once
// The one slot of the upgrade screen: holds the chosen power's button and shows its icon.

#include <memory>

#include "game/base/QVBehaviour.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace Qorvin {

class ButtonUpgradePower;

class SlotUpgrade : public QVBehaviour {
 public:
  platform::Ref<ButtonUpgradePower> buttonUpgradePower;
  platform::Ref<platform::Image> iconSpell;
  std::shared_ptr<platform::Sprite> emptySprite;
  platform::Ref<platform::Image> bgButton;
  bool isFree = true;

  void OnEnable() override;
  void Fields(platform::FieldVisitor& v) override;

  void SetupSlot();
  // The icon of the held power's stored level.
  void UpdateIconSpell();
  // Releases the held button, if any.
  void UnselectLastspell();
};

}  // namespace Qorvin
