/*
 * Stores a sphere's centre and radius, calling ShapeChanged after each setter's write; Fields
 * visits the base collider's fields before its own.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/engine/Fields.h"

namespace platform {

void SphereCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", _center);
  v("radius", _radius);
}

}  // namespace platform
