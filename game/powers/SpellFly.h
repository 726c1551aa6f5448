#pragma once
// Makes the player hover and run faster; the level sets how long.

#include <array>

#include "game/powers/SpellBase.h"

namespace platform {
class GameObject;
}

namespace Qorvin {

class SpellFly : public SpellBase {
 public:
  static constexpr float HEIGHT = 0.3f;
  static constexpr float RISE_TIME = 0.75f;

  platform::Ref<platform::GameObject> fxFly;
  platform::Ref<platform::GameObject> fxFlyEnd;

  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Fly); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

  float speedMult() const { return _speedMult; }

 private:
  float _speedMult = 1.4f;
  float _playerSpeed = 0.f;
  // Indexed by the stored level; entry 0 is never in play.
  std::array<float, 5> spellLevel{3.f, 4.f, 5.f, 6.f, 8.f};
  PlayerHover _hover;
};

}  // namespace Qorvin
