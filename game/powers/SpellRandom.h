#pragma once
// Runs a randomly drawn other power from the catalogue; its own button shows the countdown.

#include "game/powers/SpellBase.h"

namespace Qorvin {

class SpellRandom : public SpellBase {
 public:
  // The template now running.
  platform::Ref<SpellBase> spell;

  void Fields(platform::FieldVisitor& v) override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Random); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
};

}  // namespace Qorvin
