#pragma once
// Teleports the player to an aimed spot; the level sets the zone size.

#include <array>

#include "game/powers/SpellBase.h"

namespace Qorvin {

class SpellSlime : public SpellBase {
 public:
  float dist = 2.f;

  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Slime); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Indexed by the stored level; entry 0 is never in play.
  std::array<int, 5> spellLevel{4, 6, 10, 15, 22};
};

}  // namespace Qorvin
