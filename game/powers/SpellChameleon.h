#pragma once
// Hides the player from guards; the level sets how long.

#include <array>

#include "game/powers/SpellBase.h"

namespace Qorvin {

class SpellChameleon : public SpellBase {
 public:
  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Chameleon); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Indexed by the stored level; entry 0 is never in play.
  std::array<float, 5> spellLevel{2.f, 3.f, 4.f, 5.f, 7.f};
};

}  // namespace Qorvin
