#include "game/powers/BuffaloBehavior.h"

#include <algorithm>
#include <string>

#include "game/base/GameStates.h"
#include "game/level/DoorBehaviour.h"
#include "game/level/PolicemanBehavior.h"
#include "game/player/Player.h"
#include "game/powers/PlayerAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace Qorvin {

namespace {

constexpr float GUARD_THROW_FORWARD = 10.f;
constexpr float GUARD_THROW_UP = 5.f;

void TraceBuffalo(const platform::GameObject& buffalo, std::string_view event) {
  if (platform::Trace::Enabled()) platform::Trace::Emit("buffalo", {{"name", buffalo.name()}, {"event", event}});
}

// A straight endless run along forward at 1 / secondsPerUnit units a second.
void StartRun(platform::Transform& t, const platform::Vector3& forward, float secondsPerUnit) {
  platform::Tweens::Move(t, t.position() + forward, secondsPerUnit)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1, platform::LoopType::Incremental);
}

// Knocks the guard down and throws what was hit forward and up; the buffalo runs on.
void HitGuard(const platform::Transform& buffalo, PolicemanBehavior& guard, platform::GameObject& hit,
              platform::Rigidbody* hitBody, const platform::Ref<platform::GameObject>& fx) {
  guard.KillMe("buffalo");
  PlayerAnimation::SpawnUnderMap(fx, hit.transform().position(), platform::Quat::identity);
  PlayerAnimation::MediumImpact();
  // An object without a body takes no impulse.
  if (hitBody) {
    hitBody->SetIsKinematic(false);
    hitBody->AddForce(buffalo.forward() * GUARD_THROW_FORWARD, platform::ForceMode::Impulse);
    hitBody->AddForce(buffalo.up() * GUARD_THROW_UP, platform::ForceMode::Impulse);
  }
  PlayerAnimation::CamShake();
}

void Show(const platform::Ref<platform::GameObject>& object) {
  if (object) object->SetActive(true);
}

// The colliders go once this physics step's contacts are delivered: a buffalo that dies in a contact with
// another buffalo must not hide that contact from the other one, which dies by its own rule too.
void SwitchOffAfterStep(platform::Component& buffalo, std::vector<platform::Ref<platform::Collider>> colliders,
                        bool capsuleToTrigger) {
  platform::Ref<platform::CapsuleCollider> capsule =
      capsuleToTrigger ? buffalo.GetComponent<platform::CapsuleCollider>() : nullptr;
  buffalo.Invoke(
      [colliders = std::move(colliders), capsule] {
        for (const auto& c : colliders)
          if (c) c->SetEnabled(false);
        if (capsule) capsule->SetIsTrigger(true);
      },
      0.f);
}

bool IsExemptName(const std::string& name) {
  return name == "Plane" || name == "DoorLabRight" || name == "DoorLab" || name == "Box";
}

// Where the two kinds differ in what they share below.
enum class Kind { Level, Spawned };

// The first frame of both kinds: their own animator, a dynamic body, and the invulnerability's start.
template <class Buffalo>
void WakeUp(Buffalo& buffalo) {
  buffalo.buffaloAnimator = buffalo.template GetComponent<platform::Animator>();
  if (buffalo.rb) buffalo.rb->SetIsKinematic(false);
  buffalo.isInvulnerable = true;
  buffalo.StartCoroutine(buffalo.StopInvulnerability());
}

template <class Buffalo>
platform::Routine EndInvulnerabilityLater(Buffalo& buffalo) {
  co_await platform::Seconds{Buffalo::INVULNERABLE_TIME};
  buffalo.isInvulnerable = false;
}

// The last steps of both contact rules: a guard is knocked down and the buffalo runs on; anything else kills
// it. The level buffalo has ignored every contact while invulnerable before this; the spawned one's
// invulnerability spares only itself, not a guard it meets: a guard near the player is reached within the
// first half second, and that contact would never begin again while the run carries the buffalo through him.
template <class Buffalo>
void RunInto(Buffalo& buffalo, platform::GameObject& hit, const platform::Collision& collision) {
  if (auto* guard = hit.GetComponent<PolicemanBehavior>()) {
    HitGuard(buffalo.transform(), *guard, hit, collision.rigidbody.get(), buffalo.fX);
    return;
  }
  if (buffalo.isInvulnerable) return;
  buffalo.KillMe();
  PlayerAnimation::MediumImpact();
}

// Both kinds die in a "Trap" trigger; the haptic plays even for one already dead.
template <class Buffalo>
void EnterTrigger(Buffalo& buffalo, platform::Collider& other) {
  if (!other.gameObject().CompareTag("Trap")) return;
  buffalo.KillMe();
  PlayerAnimation::LightImpact();
}

// The death of both kinds, false when the buffalo was dead already. The spawned one's capsule becomes a trigger
// (its body is about to shrink away), and its impact copy goes under the map; the level buffalo's copy stays at
// the top of the scene.
template <class Buffalo>
bool Fall(Buffalo& buffalo, Kind kind) {
  if (buffalo.isDead) return false;
  if (buffalo.rb) buffalo.rb->SetVelocity(platform::Vec3::zero);
  SwitchOffAfterStep(buffalo, buffalo.mainCollider, kind == Kind::Spawned);
  buffalo.isDead = true;
  if (buffalo.rb) buffalo.rb->SetIsKinematic(true);
  platform::Tweens::Kill(buffalo.transform());
  if (buffalo.buffaloAnimator) buffalo.buffaloAnimator->SetTrigger(Buffalo::OUCH);
  Show(buffalo.fX);
  PlayerAnimation::CamShake();
  const platform::Vector3 at = buffalo.transform().position();
  if (kind == Kind::Spawned)
    PlayerAnimation::SpawnUnderMap(buffalo.fX, at, platform::Quat::identity);
  else if (buffalo.fX)
    platform::Instantiate(*buffalo.fX, at, platform::Quat::identity, nullptr);
  Show(buffalo.stunFX);
  TraceBuffalo(buffalo.gameObject(), "dead");
  return true;
}

}  // namespace

const int BuffaloBehavior::RUN = platform::Animator::StringToHash("Run");
const int BuffaloBehavior::OUCH = platform::Animator::StringToHash("Ouch");
const int BuffaloVariableBehavior::RUN = BuffaloBehavior::RUN;
const int BuffaloVariableBehavior::OUCH = BuffaloBehavior::OUCH;

// ---- level buffalo ----

void BuffaloBehavior::Fields(platform::FieldVisitor& v) {
  v("speedBuffalo", speedBuffalo);
  v("buffaloAnimator", buffaloAnimator);
  v("fX", fX);
  v("stunFX", stunFX);
  v("linkedDoor", linkedDoor);
  v("isInvulnerable", isInvulnerable);
  v("mainCollider", mainCollider);
  v("isDead", isDead);
}

void BuffaloBehavior::Awake() {
  QVBehaviour::Awake();
  rb = GetComponent<platform::Rigidbody>();
  DoorBehaviour::onDoorOpen.AddListener(this, [this](DoorBehaviour* door) { OnDoorOpen(door); });
}

void BuffaloBehavior::Start() { WakeUp(*this); }

void BuffaloBehavior::OnDestroy() {
  QVBehaviour::OnDestroy();
  DoorBehaviour::onDoorOpen.RemoveListeners(this);
}

platform::Routine BuffaloBehavior::StopInvulnerability() { return EndInvulnerabilityLater(*this); }

void BuffaloBehavior::OnDoorOpen(DoorBehaviour* door) {
  if (!door || !linkedDoor || &door->gameObject() != &linkedDoor->gameObject()) return;
  // Later toggles (a timed plate closing, a lever) must not stack more runs, nor move a dead buffalo.
  if (isDead || _running) return;
  if (buffaloAnimator) buffaloAnimator->SetTrigger(RUN);
  Run();
}

void BuffaloBehavior::Run() {
  _running = true;
  platform::Vector3 forward = transform().forward();
  if (glm::length(forward) > 0.f) forward = glm::normalize(forward);
  StartRun(transform(), forward, speedBuffalo);
  TraceBuffalo(gameObject(), "run");
}

void BuffaloBehavior::OnCollisionEnter(const platform::Collision& collision) {
  platform::Collider* other = collision.collider.get();
  if (!other || isDead || isInvulnerable) return;
  const GameStates* game = GameStates::Current();
  if (!game || game->state() != GameStates::States::Playing) return;
  platform::GameObject& hit = other->gameObject();
  if (IsExemptName(hit.name())) return;
  if (hit.CompareTag("Player")) {
    if (PLAYER) PLAYER->HitByBuffalo();
    PlayerAnimation::HeavyImpact();
    return;
  }
  RunInto(*this, hit, collision);
}

void BuffaloBehavior::OnTriggerEnter(platform::Collider& other) { EnterTrigger(*this, other); }

void BuffaloBehavior::KillMe() {
  if (Fall(*this, Kind::Level)) _running = false;
}

// ---- spawned buffalo ----

void BuffaloVariableBehavior::Fields(platform::FieldVisitor& v) {
  v("speedBuffalo", speedBuffalo);
  v("buffaloAnimator", buffaloAnimator);
  v("fX", fX);
  v("stunFX", stunFX);
  v("linkedDoor", linkedDoor);
  v("isInvulnerable", isInvulnerable);
  v("isDead", isDead);
  v("mainCollider", mainCollider);
}

void BuffaloVariableBehavior::Awake() {
  QVBehaviour::Awake();
  rb = GetComponent<platform::Rigidbody>();
  if (buffaloAnimator) buffaloAnimator->SetTrigger(RUN);
  TraceBuffalo(gameObject(), "spawn");
}

void BuffaloVariableBehavior::Start() {
  WakeUp(*this);
  StartRun(transform(), transform().forward(), speedBuffalo);
  TraceBuffalo(gameObject(), "run");
}

platform::Routine BuffaloVariableBehavior::StopInvulnerability() { return EndInvulnerabilityLater(*this); }

void BuffaloVariableBehavior::OnCollisionEnter(const platform::Collision& collision) {
  platform::Collider* other = collision.collider.get();
  if (!other) return;
  platform::GameObject& hit = other->gameObject();
  platform::Log::Info("other " + hit.name());
  // The invulnerability spares the buffalo the moment it appears, inside the player, the rest of the herd or a wall
  // beside it, but must not carry it through a wall for good.
  if (isInvulnerable && !isDead && !hit.CompareTag("Player") && !hit.GetComponent<PolicemanBehavior>()) {
    // The contact normals point from the other side towards the buffalo: heading against them, it runs into it.
    platform::Vector3 normal(0.f);
    for (const platform::ContactPoint& p : collision.contacts) normal += p.normal;
    const platform::Rigidbody* body = collision.rigidbody.get();
    const bool fixed = !body || body->isKinematic();
    _spared.push_back({collision.collider, fixed && glm::dot(normal, transform().forward()) < 0.f});
  }
  Meet(hit, collision);
}

void BuffaloVariableBehavior::OnCollisionStay(const platform::Collision& collision) {
  if (isInvulnerable || _spared.empty()) return;
  if (!TakeSpared(collision)) return;
  if (platform::Collider* other = collision.collider.get()) Meet(other->gameObject(), collision);
}

void BuffaloVariableBehavior::OnCollisionExit(const platform::Collision& collision) {
  const std::optional<Spared> spared = TakeSpared(collision);
  if (!spared || !spared->runningInto || isDead) return;
  KillMe();
  PlayerAnimation::MediumImpact();
}

std::optional<BuffaloVariableBehavior::Spared> BuffaloVariableBehavior::TakeSpared(
    const platform::Collision& collision) {
  if (!collision.collider) return std::nullopt;
  const auto it =
      std::find_if(_spared.begin(), _spared.end(), [&](const Spared& s) { return s.collider == collision.collider; });
  if (it == _spared.end()) return std::nullopt;
  const Spared spared = *it;
  _spared.erase(it);
  return spared;
}

void BuffaloVariableBehavior::Meet(platform::GameObject& hit, const platform::Collision& collision) {
  if (isDead || hit.CompareTag("Player")) return;
  RunInto(*this, hit, collision);
}

void BuffaloVariableBehavior::OnTriggerEnter(platform::Collider& other) { EnterTrigger(*this, other); }

void BuffaloVariableBehavior::KillMe() {
  if (!Fall(*this, Kind::Spawned)) return;
  if (transform().childCount() == 0) {
    platform::Destroy(&gameObject(), SHRINK_DELAY + SHRINK_TIME);
    return;
  }
  platform::GameObject* self = &gameObject();
  platform::Tweens::Scale(transform().GetChild(0), 0.f, SHRINK_TIME)
      .SetDelay(SHRINK_DELAY)
      .SetEase(platform::Ease::InBounce)
      .OnComplete([self = platform::Ref<platform::GameObject>(self)] {
        if (self) platform::Destroy(self.get());
      });
}

}  // namespace Qorvin
