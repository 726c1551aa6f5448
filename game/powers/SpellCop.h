#pragma once
// Dresses the player as a guard; the level sets how long.

#include <array>

#include "game/powers/SpellBase.h"

namespace Qorvin {

class SpellCop : public SpellBase {
 public:
  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Cop); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Indexed by the stored level; entry 0 is never in play.
  std::array<float, 5> spellLevel{4.f, 5.f, 6.f, 7.f, 9.f};
};

}  // namespace Qorvin
