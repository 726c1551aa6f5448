#pragma once
// Kills every guard and level buffalo around the player; the level sets the blast radius.

#include <array>

#include "game/powers/SpellBase.h"
#include "platform/engine/Math.h"

namespace platform {
class GameObject;
}

namespace Qorvin {

class SpellBone : public SpellBase {
 public:
  static const int BONE;

  platform::Ref<platform::GameObject> fxBone;
  platform::Ref<platform::GameObject> fxGhostEnd;
  // Left at each guard the blast kills.
  platform::Ref<platform::GameObject> fxBlood;
  float rangeAOE = 0.f;

  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Bone); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

  void ExplosionDamage(const platform::Vector3& centre, float radius);

 private:
  // Indexed by the stored level; entry 0 is never in play.
  std::array<int, 5> spellLevel{3, 4, 5, 6, 8};
};

}  // namespace Qorvin
