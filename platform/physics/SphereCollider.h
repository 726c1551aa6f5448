#pragma once
// A sphere around a centre in the object's space; the radius grows with the largest axis of the object's scale.

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  const Vector3& center() const { return _center; }
  void SetCenter(const Vector3& center);
  float radius() const { return _radius; }
  void SetRadius(float radius);

  void Fields(FieldVisitor& v) override;

 private:
  Vector3 _center{0.f};
  float _radius = 0.5f;
};

}  // namespace platform
