#pragma once
// Turns the on-screen joystick into the player's motion relative to the rendering camera, on every physics step
// of a level; outside a level, or while movement is not allowed, the body is held still.

#include "game/base/QVBehaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {
class Joystick;
class Rigidbody;
}  // namespace platform

class PlayerMovement : public Qorvin::QVBehaviour {
 public:
  // Speed vectors this short neither move nor turn the player.
  static constexpr float MIN_SPEED = 0.1f;

  bool canMove = false;
  float playerSpeed = 8.f;
  // playerSpeed as it was at creation; every reset returns to it.
  float baseSpeed = 8.f;

  platform::Rigidbody* rb() const;
  void SetSpeed(float speed) { playerSpeed = speed; }

  // The speed vector of a stick deflection (h, v) seen from a camera with this rotation: the input turned into
  // world space, times speed, with the world z component doubled.
  static platform::Vector3 SpeedVector(const platform::Quaternion& cameraRotation, float h, float v, float speed);

  int ExecutionOrder() const override;
  void Awake() override;
  void FixedUpdate() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void Move();

  platform::Ref<platform::Joystick> _joystick;
  platform::Ref<platform::Rigidbody> _rb;
  platform::Vector3 _playerInputMovement{0.f};
};
