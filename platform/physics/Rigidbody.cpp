/*
 * Passes a body's calls on to the physics world when there is one. Settings such as mass and drag
 * live in the component's fields, and Changed tells the world about them. Velocities are read from
 * and written to the world, with the component's own copies used when none is found. Forces and
 * moves have no such fallback and are dropped without a world.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Fields.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/WorldImpl.h"

namespace platform {
namespace {
// Null when no world is found, so callers check the result before using it.
detail::WorldImpl* World() {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w ? &w->impl() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (_slot < 0) return;
  if (auto* w = World()) w->RemoveBody(*this);
}

Vector3 Rigidbody::velocity() const {
  auto* w = World();
  return w ? w->Velocity(*this) : _velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (auto* w = World())
    w->SetVelocity(*this, velocity);
  else
    _velocity = velocity;
}

Vector3 Rigidbody::angularVelocity() const {
  auto* w = World();
  return w ? w->AngularVelocity(*this) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (auto* w = World())
    w->SetAngularVelocity(*this, velocity);
  else
    _angularVelocity = velocity;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  Changed();
}

void Rigidbody::SetUseGravity(bool gravity) {
  if (_useGravity == gravity) return;
  _useGravity = gravity;
  Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  if (_constraints == constraints) return;
  // Stored before the velocities are written back, so that those writes happen under the new
  // constraints.
  _constraints = constraints;
  // Frozen axes stop at once.
  SetVelocity(velocity());
  SetAngularVelocity(angularVelocity());
  Changed();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // Touches only the rotation bits: with FreezePositionY (4) set, freezing gives 4 | 112 = 116,
  // and unfreezing gives 116 & 14 = 4.
  SetConstraints(freeze ? _constraints | RigidbodyConstraints::FreezeRotation
                        : _constraints & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::SetMass(float mass) {
  _mass = mass;
  Changed();
}

void Rigidbody::SetDrag(float drag) {
  _drag = drag;
  Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = drag;
  Changed();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // The last argument tells a push (false) from a torque (true).
  if (auto* w = World()) w->AddForce(*this, force, mode, false);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (auto* w = World()) w->AddForce(*this, torque, mode, true);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (auto* w = World()) w->MovePosition(*this, position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (auto* w = World()) w->MoveRotation(*this, rotation);
}

Vector3 Rigidbody::position() const {
  Vector3 p;
  Quaternion q;
  auto* w = World();
  if (w && w->BodyPose(*this, p, q)) return p;
  return transform().position();
}

Quaternion Rigidbody::rotation() const {
  Vector3 p;
  Quaternion q;
  auto* w = World();
  if (w && w->BodyPose(*this, p, q)) return q;
  return transform().rotation();
}

// Uses Get without a null check, unlike the other methods: enabling a body needs a world.
void Rigidbody::OnEnable() { PhysicsWorld::Get().impl().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (auto* w = World()) w->RemoveBody(*this);
}

void Rigidbody::Changed() {
  // Before the body has a slot there is nothing to tell; the fields simply keep the new value.
  if (_slot < 0) return;
  if (auto* w = World()) w->BodyChanged(*this);
}

void Rigidbody::Fields(FieldVisitor& v) {
  v("mass", _mass);
  v("drag", _drag);
  v("angularDrag", _angularDrag);
  v("useGravity", _useGravity);
  v("isKinematic", _isKinematic);
  v("constraints", _constraints);
}

}  // namespace platform
