#pragma once
// A guard: walks its patrol path, chases the player its cone sees, lingers, walks back to the exact point and
// facing where it left the path, catches the player on contact, and dies once (trap, prop, blast, laser).

#include <string>
#include <string_view>
#include <vector>

#include "game/base/QVBehaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {
class Animator;
class Collider;
class GameObject;
class LineRenderer;
class ParticleSystem;
class Rigidbody;
class SplinePath;
class SpriteRenderer;
struct Collision;
}  // namespace platform

namespace Qorvin {
class PathFollowerExtend;
}

class LineOfSight;

class PolicemanBehavior : public Qorvin::QVBehaviour {
 public:
  static const int DIE;
  static const int ELECTROCUTED;

  platform::Ref<platform::ParticleSystem> warningFX;
  platform::Ref<platform::GameObject> fxElectricity;
  platform::Ref<platform::GameObject> fxSmoke;
  platform::Ref<platform::Animator> selfAnimator;
  platform::Ref<platform::SplinePath> path;
  platform::Ref<platform::LineRenderer> lineRenderer;
  platform::Ref<platform::SpriteRenderer> startPoint;
  platform::Ref<platform::SpriteRenderer> endPoint;
  platform::Ref<Qorvin::PathFollowerExtend> lookAt;
  platform::Ref<Qorvin::PathFollowerExtend> myPathFollower;
  float damping = 0.f;
  platform::Vector3 oldPosition{0.f};
  bool followPath = false;
  platform::Ref<LineOfSight> lineOfSight;
  std::vector<platform::Ref<platform::Collider>> mainCollider;
  float speedDebuff = 0.15f;
  float timerBeforeBack = 2.f;
  float currentTimerBeforeBack = 0.f;
  bool isDead = false;

  // cause goes to the trace's Dead line: "trap", "laser", "prop", "bone", "lightning", "buffalo".
  void KillMe(std::string_view cause = "trap");
  void Electrocuted(std::string_view cause = "laser");
  void ChasePlayer();
  void BackToPose();
  void ResetPoliceman();
  void SetupPath();

  bool backToPose() const { return _backToPose; }
  bool chasePlayer() const { return _chasePlayer; }
  const platform::Vector3& leavePathPoint() const { return _leavePathPoint; }
  const platform::Quaternion& leavePathRotation() const { return _leavePathRotation; }
  float selfSpeed() const { return _selfSpeed; }
  // "Patrol", "Chase", "Linger", "Return" or "Dead", as the trace writes it.
  const std::string& stateName() const { return _stateName; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnTriggerEnter(platform::Collider& other) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Runs toward target as a chase does: the offset turned through the game camera, times the chase speed.
  void MoveToward(const platform::Vector3& target);
  void Die();
  void UpdateState(bool seen);

  bool _backToPose = false;
  bool _chasePlayer = false;
  platform::Vector3 _leavePathPoint{0.f};
  platform::Quaternion _leavePathRotation{1.f, 0.f, 0.f, 0.f};
  platform::Ref<platform::Rigidbody> _rb;
  float _selfSpeed = 0.f;
  std::string _stateName = "Patrol";
  std::string _deathCause;
};
