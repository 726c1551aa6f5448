#pragma once
// Lets the player jump to a point of its choice on a landing surface within a zone around it; the level sets
// the zone's size.

#include <array>

#include "game/powers/SpellBase.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace platform {
class GameObject;
class Joystick;
}  // namespace platform

namespace Qorvin {

class SpellSlime : public SpellBase {
 public:
  // Only points on this layer can be landed on.
  static constexpr int LANDING_LAYER = 7;
  static constexpr float ZONE_RAISE = 0.2f;
  static constexpr float ZONE_GROW_TIME = 0.5f;
  static constexpr float TURN_TIME = 0.5f;

  platform::Ref<platform::GameObject> fxSlime;
  platform::Ref<platform::GameObject> fxSlimeEnd;
  float dist = 2.f;
  bool isCanon = false;
  platform::Ref<platform::GameObject> newZone;
  bool isTeleport = false;

  void SetupLevel() override;
  void SetTypeOfSpell() override { set_typeOfSpell(TypeOfSpell::Slime); }
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

  platform::Routine CanonSlime();

  const platform::Vector3& target() const { return _target; }

 private:
  // The joystick is pressed; none found counts as not pressed.
  bool JoystickPressed() const;
  // One aim through the pointer: true when it found a landing point within reach (the target is then set).
  bool Aim();

  platform::Ref<platform::GameObject> zone;
  platform::Ref<platform::Joystick> _joystick;
  platform::LayerMask mask = platform::AllLayers;
  // Indexed by the stored level; entry 0 is never in play.
  std::array<int, 5> spellLevel{4, 6, 10, 15, 22};
  platform::RoutineHandle _canon;
  platform::Vector3 _target{0.f};
};

}  // namespace Qorvin
