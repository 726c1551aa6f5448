/*
 * Ties a collider to the physics world: enabling adds it, disabling or destroying removes it, and
 * shape changes are passed on in between. OnEnable uses PhysicsWorld::Get, which may create the
 * world. The other members use Find, so a teardown or a plain question never creates one.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Fields.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/WorldImpl.h"

namespace platform {

Collider::~Collider() {
  // A negative _slot means the world holds no entry for this collider, so there is nothing to take
  // out.
  if (_slot < 0) return;
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->impl().AttachedBody(*this) : nullptr;
}

Bounds Collider::bounds() const {
  PhysicsWorld* w = PhysicsWorld::Find();
  // Without a world the answer is a box of zero size at the object's position.
  return w ? w->impl().ColliderBounds(*this) : Bounds(transform().position(), Vector3(0.f));
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w && w->impl().ColliderRaycast(*this, ray, hit, maxDistance);
}

void Collider::OnEnable() { PhysicsWorld::Get().impl().AddCollider(*this); }

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  if (_slot < 0) return;
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().ColliderChanged(*this);
}

void Collider::Fields(FieldVisitor& v) { v("isTrigger", _isTrigger); }

}  // namespace platform
