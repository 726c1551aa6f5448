/*
 * Forwards scene queries and settings to the current engine's PhysicsWorld, and leads from hits
 * and contacts to the objects behind them. The static calls go through PhysicsWorld::Get, so the
 * first of them may create the world, and they keep no state of their own. The accessors at the
 * end start from the references stored in a hit or contact, follow them at the time of the call
 * and answer null when these are empty.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void RayFan::Directions(std::vector<Vector3>& out) const {
  // A negative count gives an empty list instead of wrapping to a huge size_t. Old contents need
  // no clearing, as the loop overwrites every element.
  out.resize(static_cast<size_t>(std::max(0, count)));
  float a = startAngle;
  for (auto& d : out) {
    d = Quat::AngleAxis(a, up) * forward;
    // The angle is summed step by step because the directions must equal the cast ones exactly;
    // startAngle + i * angleStep could round differently. With startAngle -30, angleStep 15 and
    // count 5 the angles are -30, -15, 0, 15 and 30.
    a += angleStep;
  }
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
  // Filled by the query and dropped; the caller learns just whether something was hit.
  RaycastHit hit;
  return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask layerMask,
                       QueryTriggerInteraction triggers) {
  // The limit is the segment's length, since the direction is passed unnormalised: from (0,0,0) to
  // (3,0,4) the direction is (3,0,4) and the limit 5. Equal end points pass a zero direction and a
  // zero limit.
  return PhysicsWorld::Get().Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                                  QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& center, float radius, LayerMask layerMask, QueryTriggerInteraction triggers) {
  // Builds the whole overlap list just to see whether it is empty, so it saves nothing over
  // OverlapSphere when the colliders are needed as well.
  return !PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers).empty();
}

int Physics::RaycastFan(const RayFan& fan, std::vector<RaycastHit>& hits, std::vector<Vector3>* directions) {
  return PhysicsWorld::Get().RaycastFan(fan, hits, directions);
}
int Physics::RaycastFan(const RayFan& fan, FanEnds& ends) { return PhysicsWorld::Get().RaycastFan(fan, ends); }

int Physics::RaycastBatch(std::span<const RaycastCommand> rays, std::vector<RaycastHit>& hits, LayerMask layerMask,
                          QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().RaycastBatch(rays, hits, layerMask, triggers);
}

// Even reading a setting goes through Get and so may create the world.
Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vector3& gravity) { PhysicsWorld::Get().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().SetQueriesHitTriggers(hit); }
bool Physics::autoSyncTransforms() { return PhysicsWorld::Get().autoSyncTransforms(); }
void Physics::SetAutoSyncTransforms(bool on) { PhysicsWorld::Get().SetAutoSyncTransforms(on); }
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b); }

// Hit and contact accessors.

RaycastHit::operator bool() const { return collider.get() != nullptr; }

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.get();
  // The body is looked up now, not at the time of the hit, so a collider that has since moved to
  // another body gives the new one.
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  // The body comes first: for a collider on a child of a Rigidbody's object this is the body's
  // transform, not the child's. Use collider for the part that was struck.
  if (Rigidbody* rb = rigidbody()) return &rb->transform();
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
  Transform* t = transform();
  return t ? &t->gameObject() : nullptr;
}

GameObject* Collision::gameObject() const {
  // Unlike a RaycastHit, a Collision carries its own body reference. Once that reads empty, the
  // collider's object is the answer.
  if (Rigidbody* rb = rigidbody.get()) return &rb->gameObject();
  Collider* c = collider.get();
  return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  GameObject* o = gameObject();
  return o ? &o->transform() : nullptr;
}

}  // namespace platform
