#pragma once
// Gathers movable props around the hovering player and throws them outwards when it ends; a thrown prop kills
// the guard it hits. The level sets how many props it admits.

#include <array>
#include <vector>

#include "game/powers/SpellBase.h"
#include "platform/engine/Routine.h"

namespace platform {
class GameObject;
}

namespace Qorvin {

class Movable;

class SpellTelekinesis : public SpellBase {
 public:
  static const int TELEKINESIE;
  static constexpr float HEIGHT = 0.2f;
  static constexpr float RISE_TIME = 0.75f;
  static constexpr float EFFECT_RAISE = 0.5f;
  // The search sphere starts at 1 and grows this fast up to its limit.
  static constexpr float SEARCH_GROWTH = 10.f;
  static constexpr float SEARCH_LIMIT = 30.f;
  static constexpr float PULL = 3.f;
  static constexpr float SHOOT_DELAY = 0.7f;
  // Only props this close to the player when the throw comes are thrown.
  static constexpr float SHOOT_REACH = 3.5f;
  static constexpr float SHOOT_FORCE = 1500.f;
  static constexpr float SHOOT_LIFT = 100.f;

  platform::Ref<platform::GameObject> fxTelek;
  int objectNumber = 0;

  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Telekinesis); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void OnDestroyNotQuitting() override;
  void Fields(platform::FieldVisitor& v) override;

  platform::Routine Telekinesis();
  // The admission test: a prop not yet admitted, while the list holds at most objectNumber props.
  bool CheckInInArray(Movable* prop) const;
  void Shoot();

  const std::vector<platform::Ref<Movable>>& projectable() const { return _projectable; }
  const platform::Ref<platform::GameObject>& fxTelekEnd() const { return _fxTelekEnd; }
  float searchRadius() const { return _radius; }

 private:
  platform::Ref<platform::GameObject> _fxTelekEnd;
  float _speedMult = 0.4f;
  float _playerSpeed = 0.f;
  bool stopTelek = false;
  std::vector<platform::Ref<Movable>> _projectable;
  float _radius = 0.f;
  // Indexed by the stored level; entry 0 is never in play.
  std::array<int, 5> spellLevel{3, 4, 5, 6, 8};
  PlayerHover _hover;
  platform::RoutineHandle _pull;
};

}  // namespace Qorvin
