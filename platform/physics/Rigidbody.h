#pragma once
// A body moved by the physics world: dynamic (gravity, forces, contacts) or kinematic (moved only by code, pushing
// dynamic bodies aside). Its colliders are those on its object and below (down to another body). The fixed step
// writes a dynamic body's pose back to its transform; setting the transform moves the body (a teleport).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

namespace detail {
class WorldImpl;
}

// Freezes on world axes; combine with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasFlag(RigidbodyConstraints value, RigidbodyConstraints flag) {
  return (static_cast<int>(value) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode {
  Force = 0,           // newtons, over the next step (accumulates until then)
  Acceleration = 2,    // like Force, ignoring mass
  Impulse = 1,         // newton-seconds, at the next step
  VelocityChange = 5,  // like Impulse, ignoring mass
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  Vector3 velocity() const;
  // Frozen axes stay at zero; ignored on a kinematic body.
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& velocity);

  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool gravity);
  RigidbodyConstraints constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  // All three rotation axes frozen.
  bool freezeRotation() const { return HasFlag(_constraints, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);
  float mass() const { return _mass; }
  void SetMass(float mass);
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);

  // Forces and impulses are gathered and applied at the next fixed step (none on a kinematic body).
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Moves the body at the next fixed step: a kinematic body sweeps there (pushing what is in the way), a
  // dynamic one is placed there. The transform follows after that step.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // The body's pose as the physics world holds it.
  Vector3 position() const;
  Quaternion rotation() const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  friend class detail::WorldImpl;
  void Changed();

  float _mass = 1.f;
  float _drag = 0.f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  Vector3 _velocity{0.f};  // kept while the body is outside the world
  Vector3 _angularVelocity{0.f};
  int _slot = -1;
};

}  // namespace platform
