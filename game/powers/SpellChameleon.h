#pragma once
// Takes the player's "Player" tag away so guards neither see nor catch it; the level sets how long.

#include <array>

#include "game/powers/SpellBase.h"

namespace platform {
class GameObject;
}

namespace Qorvin {

class SpellChameleon : public SpellBase {
 public:
  static const int CHAMELEON;

  platform::Ref<platform::GameObject> fxChameleon;
  platform::Ref<platform::GameObject> fxChameleonEnd;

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
