#pragma once
// Spawns buffaloes around the player that knock guards down; the level sets how many.

#include <vector>

#include "game/powers/SpellBase.h"
#include "platform/engine/Math.h"

namespace platform {
class GameObject;
}

namespace Qorvin {
class BuffaloVariableBehavior;
}

class SpellBuffaloSpawn : public Qorvin::SpellBase {
 public:
  static const int BUFFALOSPAWN;
  // The player walks this fast (an absolute speed) while the power runs.
  static constexpr float SLOW_SPEED = 0.2f;

  platform::Ref<platform::GameObject> fxBuffaloSpawn;
  platform::Ref<Qorvin::BuffaloVariableBehavior> pBuffaloVariable;
  platform::Vector3 _frontPlayer{0.f, 0.f, 0.f};
  platform::Vector3 _backPlayer{0.f, 180.f, 0.f};
  platform::Vector3 _rightPlayer{0.f, 90.f, 0.f};
  platform::Vector3 _leftPlayer{0.f, -90.f, 0.f};
  platform::Vector3 _frontRightPlayer{0.f, 45.f, 0.f};
  platform::Vector3 _frontLeftPlayer{0.f, -45.f, 0.f};
  platform::Vector3 _backRightPlayer{0.f, -225.f, 0.f};
  platform::Vector3 _backLeftPlayer{0.f, -135.f, 0.f};

  // The turns from the player's facing spawned at a stored level, in spawn order.
  std::vector<platform::Vector3> DirectionsForLevel(int level) const;

  void SetTypeOfSpell() override;
  void ActiveSpell(bool forceActive) override;
  void DisableSpell() override;
  void Fields(platform::FieldVisitor& v) override;

  void BuffaloSpawn();
  void BuffaloSpawnInDirection(const platform::Vector3& direction);
};
