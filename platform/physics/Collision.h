#pragma once
// A contact between two solid colliders, as the receiving side sees it: "collider" and "rigidbody" are the other
// side's. Valid to copy; its references read empty once their targets are destroyed.

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct ContactPoint {
  Vector3 point{0.f};
  Vector3 normal{0.f};     // points from the other collider towards this one
  float separation = 0.f;  // negative when the two overlap
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // the other collider's body, when it has one
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity{0.f};  // this side's velocity minus the other's
  Vector3 impulse{0.f};           // total impulse the solver applied to resolve the contact

  // The other side's object: its body's object when it has a body, else the collider's own.
  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  ContactPoint GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace platform
