/*
 * Runs a guard as a state machine. Update picks chase, linger, return or patrol from the sight
 * test and steers the rigidbody through MoveToward, while on patrol the path follower component
 * moves the guard and LateUpdate turns and animates him. The two ways of moving must not overlap:
 * a chase disables the followers, and BackToPose enables them again once the leave point is
 * reached. _chasePlayer, _backToPose and the leave point carry the state between frames. KillMe
 * and Electrocuted both go through Die, after which isDead stops the frame and contact handlers.
 */
#include "game/level/PolicemanBehavior.h"

#include <algorithm>

#include "game/base/GameStates.h"
#include "game/level/LineOfSight.h"
#include "game/level/Map.h"
#include "game/level/Movable.h"
#include "game/level/PathFollowerExtend.h"
#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/SpriteRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/SplinePath.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/core/VibrationManager.h"
#include "toolkit/online/AnalyticsManager.h"

using Qorvin::GameStates;
using Qorvin::Player;
using Qorvin::QVBehaviour;

const int PolicemanBehavior::DIE = platform::Animator::StringToHash("Die");
const int PolicemanBehavior::ELECTROCUTED = platform::Animator::StringToHash("Electrocuted");

namespace {

// Analytics custom event of a catch.
constexpr int EVENT_CAUGHT = 3;
constexpr float HAPTIC_DELTA = 0.03f;

// False as well when there is no current GameStates, so guards stay idle without one.
bool Playing() {
  const GameStates* game = GameStates::Current();
  return game && game->state() == GameStates::States::Playing;
}

platform::Transform* MapTransform() {
  const GameStates* game = GameStates::Current();
  return game ? game->MapTransform() : nullptr;
}

void LightImpact() {
  if (auto* hub = QVBehaviour::qvManager(); hub && hub->vibrationManager)
    hub->vibrationManager->LightImpact(HAPTIC_DELTA, "");
}

void HeavyImpact() {
  if (auto* hub = QVBehaviour::qvManager(); hub && hub->vibrationManager)
    hub->vibrationManager->HeavyImpact(HAPTIC_DELTA, "");
}

// Skips empty references, so callers can pass a guard's optional parts unchecked.
template <class T>
void Enable(const platform::Ref<T>& component, bool on) {
  if (component) component->SetEnabled(on);
}

// A prop at rest does no harm: Movable clears isTelek one second of game time after the first bump
// of its latest throw.
bool IsThrownProp(const platform::GameObject& object) {
  const auto* prop = object.GetComponent<Qorvin::Movable>();
  return prop && prop->isTelek();
}

}  // namespace

void PolicemanBehavior::Fields(platform::FieldVisitor& v) {
  v("warningFX", warningFX);
  v("fxElectricity", fxElectricity);
  v("fxSmoke", fxSmoke);
  v("selfAnimator", selfAnimator);
  v("path", path);
  v("lineRenderer", lineRenderer);
  v("startPoint", startPoint);
  v("endPoint", endPoint);
  v("lookAt", lookAt);
  v("myPathFollower", myPathFollower);
  v("damping", damping);
  v("oldPosition", oldPosition);
  v("followPath", followPath);
  v("lineOfSight", lineOfSight);
  v("mainCollider", mainCollider);
  v("speedDebuff", speedDebuff);
  v("timerBeforeBack", timerBeforeBack);
  v("currentTimerBeforeBack", currentTimerBeforeBack);
  v("_backToPose", _backToPose);
  v("_chasePlayer", _chasePlayer);
  v("_leavePathPoint", _leavePathPoint);
  v("_leavePathRotation", _leavePathRotation);
  v("isDead", isDead);
  v("_selfSpeed", _selfSpeed);
}

void PolicemanBehavior::Awake() {
  QVBehaviour::Awake();
  _rb = GetComponent<platform::Rigidbody>();
}

void PolicemanBehavior::Start() {
  platform::Transform* map = MapTransform();
  if (path && map) path->transform().SetParent(map, true);
  // With the same speed and end rule, the point the guard looks at keeps its lead along the path
  // while both move.
  if (lookAt && myPathFollower) {
    lookAt->endOfPathInstruction = myPathFollower->endOfPathInstruction;
    lookAt->speed = myPathFollower->speed;
  }
  // The movement's base speed, not its current one: a guard lifted while the player is a rock (speed 0) would
  // otherwise never move.
  const Player* p = player();
  // Read once. Without a player at this moment it is 0, and MoveToward then returns before it sets
  // any velocity.
  _selfSpeed = p && p->playerMovement ? p->playerMovement->baseSpeed : 0.f;
  if (lookAt && map) lookAt->transform().SetParent(map, true);
  // A guard with followPath off stands at his post: no followers, no drawn path, and LateUpdate
  // returns early for him.
  Enable(myPathFollower, followPath);
  Enable(lineRenderer, followPath);
  Enable(startPoint, followPath);
  Enable(endPoint, followPath);
  _backToPose = true;
  SetupPath();
  // Gives the first LateUpdate a real previous position, so its step is not measured from the
  // field's default.
  oldPosition = transform().position();
}

void PolicemanBehavior::SetupPath() {
  if (!path) return;
  const std::vector<platform::Vector3>& vertices = path->vertices();
  // The drawn path and its end markers float a tenth above the floor so the floor does not hide them.
  if (lineRenderer) {
    std::vector<platform::Vector3> points;
    points.reserve(vertices.size());
    // The line takes a fixed height, while the markers below add to the vertex's own. A vertex at
    // (2, 0.5, 3) gives a line point at (2, 0.1, 3) and a marker at (2, 0.6, 3); on a floor at
    // height 0 they agree.
    for (const platform::Vector3& p : vertices) points.emplace_back(p.x, 0.1f, p.z);
    lineRenderer->SetPositions(points);
  }
  if (vertices.empty()) return;
  if (startPoint) startPoint->transform().SetPosition(vertices.front() + platform::Vec3::up * 0.1f);
  if (endPoint) endPoint->transform().SetPosition(vertices.back() + platform::Vec3::up * 0.1f);
}

void PolicemanBehavior::Update() {
  if (!Playing() || isDead) return;
  const Player* p = player();
  // Seen: chase, remembering where the patrol was left. Lost from sight: chase on until the linger time runs
  // out. Then walk back to the leave point and patrol again.
  const bool seen = lineOfSight && lineOfSight->SeeByTag("Player") && !(p && p->IsRock());
  if (seen) {
    // Play is called only when the effect is not emitting, so it is not restarted on each frame of
    // sight.
    if (warningFX && !warningFX->isEmitting()) warningFX->Play(true);
    // The zero vector stands for "no leave point": a point recorded earlier stays.
    if (glm::dot(_leavePathPoint, _leavePathPoint) < 1e-10f) {
      // If the player is seen again while the guard walks back, he still returns to this first
      // point and facing, since BackToPose clears them only on arrival.
      _leavePathPoint = transform().position();
      _leavePathRotation = transform().rotation();
    }
    if (lineOfSight) lineOfSight->SetStatus(LineOfSight::Status::Alerted);
    _chasePlayer = true;
    ChasePlayer();
    // Refilled on every frame of sight, so the linger time counts from the last one. With 2
    // seconds, the guard goes on chasing for 2 seconds after losing the player.
    currentTimerBeforeBack = timerBeforeBack;
    _backToPose = false;
  } else if (currentTimerBeforeBack > 0.f && _chasePlayer) {
    ChasePlayer();
    currentTimerBeforeBack -= platform::Time::deltaTime();
  } else {
    // Runs every frame until BackToPose reports arrival through _backToPose; from then on this
    // branch is plain patrol.
    if (!_backToPose) BackToPose();
    // Lets LateUpdate turn and animate the guard again.
    _chasePlayer = false;
    if (lineOfSight) lineOfSight->SetStatus(LineOfSight::Status::Idle);
  }
  UpdateState(seen);
}

// An enabled follower sets the position each LateUpdate and would pull the guard back onto the
// path. The look-ahead follower stops too, so that it does not run on while the guard is away.
void PolicemanBehavior::ChasePlayer() {
  if (followPath) {
    Enable(lookAt, false);
    Enable(myPathFollower, false);
  }
  if (const Player* p = player()) MoveToward(p->transform().position());
}

void PolicemanBehavior::MoveToward(const platform::Vector3& target) {
  // The offset is turned through the game camera, as the chase has always steered: under a pitched camera the
  // heading leans and the ground speed drops, yet the guard still closes in.
  platform::Vector3 offset = target - transform().position();
  const Qorvin::Cam* cam = QVBehaviour::cam();
  if (cam && cam->qvCamera) offset = cam->qvCamera->transform().TransformDirection(offset);
  const float length = glm::length(offset);
  // An offset of almost no length gives a zero direction instead of a division by zero.
  const platform::Vector3 direction = length > 0.00001f ? offset / length : platform::Vec3::zero;
  // A base speed of 30 with the default debuff of 0.15 gives a chase speed of 4.5.
  const platform::Vector3 velocity = direction * _selfSpeed * speedDebuff;
  if (glm::length(velocity) <= 0.1f || !_rb) return;  // too slow to be a step: the guard stands
  // Only the horizontal parts are replaced; the body keeps its vertical velocity, so falling goes
  // on as before.
  _rb->SetVelocity(platform::Vector3(velocity.x, _rb->velocity().y, velocity.z));
  // The height is left out of the heading so that the guard stays upright.
  _rb->MoveRotation(platform::Quat::LookRotation(platform::Vector3(velocity.x, 0.f, velocity.z)));
  if (selfAnimator) {
    const float dt = platform::Time::deltaTime();
    // The velocity is projected on the guard's own right and forward axes, because the blend needs
    // movement relative to his facing. The 0.1 smooths the change over time.
    selfAnimator->SetFloat(Player::SPEED_X, glm::dot(velocity, transform().right()), 0.1f, dt);
    selfAnimator->SetFloat(Player::SPEED_Y, glm::dot(velocity, transform().forward()), 0.1f, dt);
  }
}

void PolicemanBehavior::BackToPose() {
  // Physics steps rarely end exactly on the point, so within 0.1 the guard is snapped to the
  // stored position and facing. This comes before the followers resume and before ResetPoliceman
  // clears both values.
  if (platform::Distance(transform().position(), _leavePathPoint) < 0.1f) {
    transform().SetPositionAndRotation(_leavePathPoint, _leavePathRotation);
    _backToPose = true;
    if (followPath) {
      Enable(lookAt, true);
      Enable(myPathFollower, true);
    }
    if (warningFX && warningFX->isEmitting()) warningFX->Stop(true);
    ResetPoliceman();
    return;
  }
  MoveToward(_leavePathPoint);
}

// Besides stopping body and walk animation, this forgets the leave point: zero lets the next
// sighting record a new one.
void PolicemanBehavior::ResetPoliceman() {
  if (_rb) _rb->SetVelocity(platform::Vec3::zero);
  if (selfAnimator) {
    selfAnimator->SetFloat(Player::SPEED_X, 0.f);
    selfAnimator->SetFloat(Player::SPEED_Y, 0.f);
  }
  _leavePathPoint = platform::Vec3::zero;
  _leavePathRotation = platform::Quat::identity;
}

void PolicemanBehavior::LateUpdate() {
  if (isDead || !followPath || _chasePlayer) return;
  platform::Transform& t = transform();
  const float dt = platform::Time::deltaTime();
  const platform::Vector3 position = t.position();
  if (lookAt) {
    const platform::Vector3 ahead = lookAt->transform().position();
    // Height is ignored so the guard turns only about the vertical. With a damping of 5 and a
    // frame of 0.02 seconds, he covers a tenth of the remaining turn.
    const platform::Vector3 offset(ahead.x - position.x, 0.f, ahead.z - position.z);
    if (glm::dot(offset, offset) >= 1e-10f)
      t.SetRotation(platform::Quat::Slerp(t.rotation(), platform::Quat::LookRotation(offset), dt * damping));
  }
  // The step since the last frame, scaled into the -1..1 the walk blend takes.
  const float sx = std::clamp((position.x - oldPosition.x) * 10.f, -1.f, 1.f);
  // A step of 0.05 on an axis becomes 0.5; 0.1 or more is cut to 1.
  const float sz = std::clamp((position.z - oldPosition.z) * 10.f, -1.f, 1.f);
  if (selfAnimator) {
    const platform::Vector3 step(sx, 0.f, sz);
    selfAnimator->SetFloat(Player::SPEED_X, glm::dot(step, t.right()), 0.1f, dt);
    selfAnimator->SetFloat(Player::SPEED_Y, glm::dot(step, t.forward()), 0.1f, dt);
  }
  // Not updated during a chase, so the first step after one can span the whole chase; the clamp
  // above keeps it within range.
  oldPosition = position;
}

void PolicemanBehavior::OnCollisionEnter(const platform::Collision& collision) {
  if (isDead) return;
  const platform::Collider* other = collision.collider.get();
  if (!other) return;
  // A catch only counts during a level: a guard still sliding after a win must not report a death.
  if (other->gameObject().CompareTag("Player") && Playing()) {
    if (auto* hub = qvManager(); hub && hub->analyticsManager) hub->analyticsManager->AddCustomEvent(EVENT_CAUGHT, 1);
    if (Player* p = player()) p->Die("caught");
    HeavyImpact();
    ResetPoliceman();
  }
  // Unlike a catch, a hit by a thrown prop counts in any game state.
  if (IsThrownProp(other->gameObject())) {
    KillMe("prop");
    LightImpact();
  }
}

void PolicemanBehavior::OnTriggerEnter(platform::Collider& other) {
  if (isDead) return;
  if (other.gameObject().CompareTag("Trap")) {
    KillMe();
    LightImpact();
  } else if (other.gameObject().CompareTag("Laser")) {
    Electrocuted();
    LightImpact();
  }
}

// Shared end of every death. Callers test isDead and set the cause first, because UpdateState at
// the end writes that cause to the trace.
void PolicemanBehavior::Die() {
  if (_rb) _rb->SetVelocity(platform::Vec3::zero);
  for (const auto& collider : mainCollider) Enable(collider, false);
  isDead = true;
  if (lineOfSight) lineOfSight->gameObject().SetActive(false);
  _backToPose = true;
  if (followPath) {
    Enable(lookAt, false);
    Enable(myPathFollower, false);
  }
  if (warningFX) warningFX->Stop(true);
  ResetPoliceman();
  // Comes after ResetPoliceman, which still writes a velocity; a kinematic body is no longer
  // driven by forces or collisions.
  if (_rb) _rb->SetIsKinematic(true);
  // Called here because Update returns early for a dead guard and would not report the change.
  UpdateState(false);
}

// The first cause wins: later calls return before they can overwrite it or trigger a second
// animation.
void PolicemanBehavior::KillMe(std::string_view cause) {
  if (isDead) return;
  _deathCause = cause;
  Die();
  if (selfAnimator) selfAnimator->SetTrigger(DIE);
}

void PolicemanBehavior::Electrocuted(std::string_view cause) {
  if (isDead) return;
  _deathCause = cause;
  Die();
  if (selfAnimator) selfAnimator->SetTrigger(ELECTROCUTED);
  platform::Transform* map = MapTransform();
  // The effects hang under the map and not under the guard, so they stay where he was hit.
  for (const auto& fx : {fxElectricity, fxSmoke})
    if (fx) platform::Instantiate(*fx, transform().position(), platform::Quat::identity, map);
}

// The tests run in order of priority, death first. A guard who loses the player typically goes
// from Chase to Linger, Return and Patrol.
void PolicemanBehavior::UpdateState(bool seen) {
  const char* state = isDead                 ? "Dead"
                      : _chasePlayer && seen ? "Chase"
                      : _chasePlayer         ? "Linger"
                      : !_backToPose         ? "Return"
                                             : "Patrol";
  if (_stateName == state) return;
  // Stored before the trace check, so stateName() is right even with tracing off, and each change
  // is traced once.
  _stateName = state;
  if (!platform::Trace::Enabled()) return;
  if (isDead)
    platform::Trace::Emit("guard", {{"name", gameObject().name()}, {"state", _stateName}, {"cause", _deathCause}});
  else
    platform::Trace::Emit("guard", {{"name", gameObject().name()}, {"state", _stateName}});
}
