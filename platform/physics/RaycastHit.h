#pragma once
// What a ray cast found. A default hit (no collider) is a miss.

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
  Vector3 point{0.f};    // where the ray entered the collider, in world space
  Vector3 normal{0.f};   // the surface normal there, facing the ray
  float distance = 0.f;  // from the ray's origin
  Ref<Collider> collider;

  explicit operator bool() const;
  // The body the collider belongs to, or null.
  Rigidbody* rigidbody() const;
  // What the hit counts for: the body's transform when the collider belongs to one, else the collider's own.
  Transform* transform() const;
  GameObject* gameObject() const;
};

}  // namespace platform
