#pragma once
// Electrocutes every guard and kills every level buffalo around the player; the level sets the blast radius.

#include <array>

#include "game/powers/SpellBase.h"
#include "platform/engine/Math.h"

namespace platform {
class GameObject;
}

namespace Qorvin {

class SpellLightning : public SpellBase {
 public:
  static const int LIGHTING;

  platform::Ref<platform::GameObject> fxLighting;
  float rangeAOE = 0.f;

  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Lighting); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

  void ExplosionDamage(const platform::Vector3& centre, float radius);

 private:
  // Indexed by the stored level; entry 0 is never in play.
  std::array<int, 5> spellLevel{3, 4, 5, 6, 8};
};

}  // namespace Qorvin
