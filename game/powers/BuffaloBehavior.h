#pragma once
// Buffaloes charge in a straight line, knock down the guards they run into and die on anything else. The level
// buffalo waits in its map until its door toggles and runs the player over; the spawned one (BuffaloSpawn
// power) charges at once and never harms the player.

#include <optional>
#include <vector>

#include "game/base/QVBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class PolicemanBehavior;

namespace platform {
class Animator;
class Collider;
class GameObject;
class Rigidbody;
struct Collision;
}  // namespace platform

namespace Qorvin {

class DoorBehaviour;

class BuffaloBehavior : public QVBehaviour {
 public:
  static const int RUN;
  static const int OUCH;
  // Invulnerable this long from the first frame, in seconds of game time.
  static constexpr float INVULNERABLE_TIME = 0.5f;

  // Seconds to run one unit.
  float speedBuffalo = 1.f;
  platform::Ref<platform::Animator> buffaloAnimator;
  platform::Ref<platform::GameObject> fX;
  platform::Ref<platform::GameObject> stunFX;
  platform::Ref<DoorBehaviour> linkedDoor;
  bool isInvulnerable = false;
  std::vector<platform::Ref<platform::Collider>> mainCollider;
  bool isDead = false;
  platform::Ref<platform::Rigidbody> rb;

  bool isRunning() const { return _running; }

  void OnDoorOpen(DoorBehaviour* door);
  void KillMe();
  platform::Routine StopInvulnerability();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnTriggerEnter(platform::Collider& other) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void Run();
  bool _running = false;
};

class BuffaloVariableBehavior : public QVBehaviour {
 public:
  static const int RUN;
  static const int OUCH;
  static constexpr float INVULNERABLE_TIME = 0.5f;
  // After death the body shrinks away and the buffalo goes.
  static constexpr float SHRINK_DELAY = 0.2f;
  static constexpr float SHRINK_TIME = 1.f;

  float speedBuffalo = 1.f;
  platform::Ref<platform::Animator> buffaloAnimator;
  platform::Ref<platform::GameObject> fX;
  platform::Ref<platform::GameObject> stunFX;
  platform::Ref<DoorBehaviour> linkedDoor;
  bool isInvulnerable = false;
  bool isDead = false;
  platform::Ref<platform::Rigidbody> rb;
  std::vector<platform::Ref<platform::Collider>> mainCollider;

  void KillMe();
  platform::Routine StopInvulnerability();

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionStay(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;
  void OnTriggerEnter(platform::Collider& other) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // A contact that began while the buffalo was invulnerable: it counts once the invulnerability is over if it is
  // still going on then, or as soon as the buffalo comes out through the far side of a wall it ran into.
  struct Spared {
    platform::Ref<platform::Collider> collider;
    bool runningInto = false;  // the buffalo headed into it, and it does not move out of the way
  };
  std::vector<Spared> _spared;
  // The spared contact with the other side of collision, taken out of the list; none when it was not spared.
  std::optional<Spared> TakeSpared(const platform::Collision& collision);
  void Meet(platform::GameObject& hit, const platform::Collision& collision);
};

}  // namespace Qorvin
