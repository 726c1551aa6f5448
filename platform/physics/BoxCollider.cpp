/*
 * Keeps the box's centre and size; each setter stores its value first, then calls ShapeChanged so
 * the world learns of it.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/Fields.h"

namespace platform {

void BoxCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  _size = size;
  ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", _center);
  v("size", _size);
}

}  // namespace platform
