#pragma once
// Kills everything around the player; the level sets the blast radius.

#include <array>

#include "game/powers/SpellBase.h"

namespace Qorvin {

class SpellBone : public SpellBase {
 public:
  float rangeAOE = 0.f;

  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Bone); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Indexed by the stored level; entry 0 is never in play.
  std::array<int, 5> spellLevel{3, 4, 5, 6, 8};
};

}  // namespace Qorvin
