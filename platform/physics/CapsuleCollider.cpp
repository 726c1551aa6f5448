/*
 * Holds the capsule's measures and passes each change on through ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/engine/Fields.h"

namespace platform {

void CapsuleCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  _direction = Mathf::Clamp(axis, 0, 2);
  ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", _center);
  v("radius", _radius);
  v("height", _height);
  v("direction", _direction);
  // Reading fills _direction without going through SetDirection, so the clamp is repeated here: a
  // stored 5 becomes 2 and -1 becomes 0.
  if (v.reading()) _direction = Mathf::Clamp(_direction, 0, 2);
}

}  // namespace platform
