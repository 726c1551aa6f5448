#pragma once
// A capsule along one axis of the object (0 = x, 1 = y, 2 = z); height is end to end, caps included.

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
 public:
  const Vector3& center() const { return _center; }
  void SetCenter(const Vector3& center);
  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  int direction() const { return _direction; }
  void SetDirection(int axis);

  void Fields(FieldVisitor& v) override;

 private:
  Vector3 _center{0.f};
  float _radius = 0.5f;
  float _height = 2.f;
  int _direction = 1;
};

}  // namespace platform
