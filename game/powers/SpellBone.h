#pragma once
// Kills every guard and level buffalo around the player; the level sets the blast radius.

#include <array>

#include "game/powers/BlastDamage.h"

namespace Qorvin {

class SpellBone : public SpellBlast {
 public:
  static const int BONE;

  platform::Ref<platform::GameObject> fxBone;
  platform::Ref<platform::GameObject> fxGhostEnd;
  // Left at each guard the blast kills.
  platform::Ref<platform::GameObject> fxBlood;

  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Bone); }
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
