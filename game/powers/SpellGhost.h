#pragma once
// Makes the player a floating ghost on the "Ghost" layer, which walls let through; the level sets how long.

#include <array>

#include "game/powers/SpellBase.h"

namespace platform {
class GameObject;
}

namespace Qorvin {

class SpellGhost : public SpellBase {
 public:
  static const int GHOST;
  // Height the player floats at, reached in RISE_TIME seconds.
  static constexpr float HEIGHT = 1.f;
  static constexpr float RISE_TIME = 0.75f;

  platform::Ref<platform::GameObject> fxGhost;
  platform::Ref<platform::GameObject> fxGhostEnd;

  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Ghost); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Indexed by the stored level; entry 0 is never in play.
  std::array<float, 5> spellLevel{3.f, 4.f, 5.f, 6.f, 8.f};
  PlayerHover _hover;
};

}  // namespace Qorvin
