#pragma once
// Turns the player into a rock that cannot move and that guards do not see; the level sets how long.

#include <array>

#include "game/powers/SpellBase.h"

namespace platform {
class GameObject;
}

namespace Qorvin {

class SpellRock : public SpellBase {
 public:
  static const int ROCK;
  // The end effect shows this long after the end, wherever the player is then.
  static constexpr float END_FX_DELAY = 0.25f;

  platform::Ref<platform::GameObject> fxRock;
  platform::Ref<platform::GameObject> fxRockEnd;

  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Rock); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void SpawnRockFx();
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Indexed by the stored level; entry 0 is never in play.
  std::array<float, 5> spellLevel{2.5f, 3.5f, 4.5f, 5.5f, 7.0f};
};

}  // namespace Qorvin
