#pragma once
// Turns the player into a rock; the level sets how long.

#include <array>

#include "game/powers/SpellBase.h"

namespace Qorvin {

class SpellRock : public SpellBase {
 public:
  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Rock); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Indexed by the stored level; entry 0 is never in play.
  std::array<float, 5> spellLevel{2.5f, 3.5f, 4.5f, 5.5f, 7.0f};
};

}  // namespace Qorvin
