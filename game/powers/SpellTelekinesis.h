#pragma once
// Lifts and throws props; the level sets how many.

#include <array>

#include "game/powers/SpellBase.h"

namespace Qorvin {

class SpellTelekinesis : public SpellBase {
 public:
  int objectNumber = 0;

  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Telekinesis); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Indexed by the stored level; entry 0 is never in play.
  std::array<int, 5> spellLevel{3, 4, 5, 6, 8};
};

}  // namespace Qorvin
