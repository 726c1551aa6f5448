/*
 * Declares a slot as a flag, a button reference and the images that show them; SetupSlot applies a
 * change of flag or button to the rest.
 */
#pragma once
// One slot of the power-selection screen's row.

#include <memory>

#include "game/base/QVBehaviour.h"
#include "game/powers/SpellsManager.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace Qorvin {

class ButtonSelectPower;

class SpellSlot : public QVBehaviour {
 public:
  platform::Ref<ButtonSelectPower> buttonSelectPower;
  // The power seen by the last SetupSlot, None if the slot was free.
  SpellsManager::TypeOfSpell prevPower = SpellsManager::TypeOfSpell::None;
  platform::Ref<platform::Image> iconSpell;
  std::shared_ptr<platform::Sprite> emptySprite;
  bool isFree = true;
  platform::Ref<platform::Image> bgButton;

  void OnEnable() override;
  void Fields(platform::FieldVisitor& v) override;

  void SetupSlot();
};

}  // namespace Qorvin
