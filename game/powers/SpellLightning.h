#pragma once
// Electrocutes every guard and kills every level buffalo around the player; the level sets the blast radius.

#include <array>

#include "game/powers/BlastDamage.h"

namespace Qorvin {

class SpellLightning : public SpellBlast {
 public:
  static const int LIGHTING;

  platform::Ref<platform::GameObject> fxLighting;

  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Lighting); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void StrikeGuard(PolicemanBehavior& guard, platform::Collider& collider) override;

 private:
  // Indexed by the stored level; entry 0 is never in play.
  std::array<int, 5> spellLevel{3, 4, 5, 6, 8};
};

}  // namespace Qorvin
