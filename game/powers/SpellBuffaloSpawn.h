#pragma once
// Spawns buffaloes around the player; the level sets how many.

#include "game/powers/SpellBase.h"

class SpellBuffaloSpawn : public Qorvin::SpellBase {
 public:
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::BuffaloSpawn); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;
};
