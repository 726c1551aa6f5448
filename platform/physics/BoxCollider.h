#pragma once
// A box of the given size around a centre in the object's space (scaled by the object's scale).

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  const Vector3& center() const { return _center; }
  void SetCenter(const Vector3& center);
  const Vector3& size() const { return _size; }
  void SetSize(const Vector3& size);

  void Fields(FieldVisitor& v) override;

 private:
  Vector3 _center{0.f};
  Vector3 _size{1.f};
};

}  // namespace platform
