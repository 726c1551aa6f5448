#pragma once
// Dresses the player as a guard: no "Player" tag, the cop controller; the level sets how long.

#include <array>

#include "game/powers/SpellBase.h"

namespace platform {
class GameObject;
}

namespace Qorvin {

class SpellCop : public SpellBase {
 public:
  static const int COP;

  platform::Ref<platform::GameObject> fxCop;
  platform::Ref<platform::GameObject> fxCopEnd;

  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Cop); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Indexed by the stored level; entry 0 is never in play.
  std::array<float, 5> spellLevel{4.f, 5.f, 6.f, 7.f, 9.f};
};

}  // namespace Qorvin
