/*
 * Makes the physics world a service of the engine and hands its work to detail::WorldImpl, which
 * holds the simulation and the settings. Creating the world also hooks it into the engine's fixed
 * step, so stepping needs no further call. Get creates the service on first use, while Find merely
 * looks for it. Callers that may run during shutdown should use Find and handle null.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/detail/WorldImpl.h"

namespace platform {

// Needs a current engine, as the hook is added to it. The lambda reads fixedDeltaTime at each
// step, so a changed value applies from the next step on. It also captures this, so the world has
// to stay alive and in place for as long as the hook can run.
PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<detail::WorldImpl>()) {
  // Runs after every component's FixedUpdate within each fixed step.
  Engine::Current().AddHook(
      Phase::FixedStep, [this] { Step(Time::fixedDeltaTime()); }, 0);
}

// Defined here because the header only forward-declares WorldImpl, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().Service<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
  Engine* e = Engine::TryCurrent();
  // Null has two causes: no current engine, or an engine whose world has not been made yet.
  return e ? e->FindService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Step(float dt) { _impl->Step(dt); }
void PhysicsWorld::SyncTransforms() { _impl->Sync(); }

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers) {
  return _impl->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggerInteraction triggers) {
  return _impl->RaycastAll(origin, direction, maxDistance, mask, triggers);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                       QueryTriggerInteraction triggers) {
  return _impl->OverlapSphere(center, radius, mask, triggers);
}

int PhysicsWorld::RaycastFan(const RayFan& fan, std::vector<RaycastHit>& hits, std::vector<Vector3>* directions) {
  return _impl->RaycastFan(fan, hits, directions);
}
int PhysicsWorld::RaycastFan(const RayFan& fan, FanEnds& ends) { return _impl->RaycastFan(fan, ends); }

int PhysicsWorld::RaycastBatch(std::span<const RaycastCommand> rays, std::vector<RaycastHit>& hits, LayerMask mask,
                               QueryTriggerInteraction triggers) {
  return _impl->RaycastBatch(rays, hits, mask, triggers);
}

bool PhysicsWorld::RaycastThroughBullet(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                                        float maxDistance, QueryTriggerInteraction triggers) {
  return _impl->RaycastThroughBullet(origin, direction, hit, maxDistance, triggers);
}

Vector3 PhysicsWorld::gravity() const { return _impl->gravity; }
// Goes through WorldImpl's own setter, whereas the two query flags below are written straight to
// their fields.
void PhysicsWorld::SetGravity(const Vector3& gravity) { _impl->SetGravity(gravity); }
bool PhysicsWorld::queriesHitTriggers() const { return _impl->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { _impl->queriesHitTriggers = hit; }
bool PhysicsWorld::autoSyncTransforms() const { return _impl->autoSyncTransforms; }
void PhysicsWorld::SetAutoSyncTransforms(bool on) { _impl->autoSyncTransforms = on; }
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { _impl->IgnoreLayerCollision(a, b, ignore); }
// WorldImpl answers whether the layers collide, the opposite of the question here, hence the
// negation: an ignored pair gives LayersCollide false and so true.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !_impl->LayersCollide(a, b); }
void PhysicsWorld::SetReuseFanDirections(bool reuse) { _impl->reuseFanDirections = reuse; }
// The values fill FanCounts by position, casts before reuses. Both are int64_t, so a swap would
// still compile.
PhysicsWorld::FanCounts PhysicsWorld::fanCounts() const { return {_impl->fanCasts(), _impl->fanReuses()}; }
int PhysicsWorld::colliderCount() const { return _impl->colliderCount(); }
int PhysicsWorld::bodyCount() const { return _impl->bodyCount(); }
int PhysicsWorld::touchingPairCount() const { return _impl->touchingPairCount(); }
int64_t PhysicsWorld::stepCount() const { return _impl->stepCount(); }

}  // namespace platform
