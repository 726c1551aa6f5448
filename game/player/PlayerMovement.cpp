#include "game/player/PlayerMovement.h"

#include "game/base/GameExecutionOrders.h"
#include "game/base/GameStates.h"
#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Joystick.h"

using Qorvin::GameStates;

int PlayerMovement::ExecutionOrder() const { return Qorvin::GameExecutionOrders::PlayerMovement; }

platform::Rigidbody* PlayerMovement::rb() const { return _rb.get(); }

void PlayerMovement::Fields(platform::FieldVisitor& v) { v("playerSpeed", playerSpeed); }

void PlayerMovement::Awake() {
  QVBehaviour::Awake();
  baseSpeed = playerSpeed;
  _rb = GetComponentInChildren<platform::Rigidbody>();
  if (GameStates* game = GameStates::Current()) _joystick = game->GetComponentInChildren<platform::Joystick>();
  if (!_joystick) platform::Log::Error("No Joystick child of Game");
}

platform::Vector3 PlayerMovement::SpeedVector(const platform::Quaternion& cameraRotation, float h, float v,
                                              float speed) {
  // Turned through the pitched camera, the stick's up runs partly into the ground; the doubled z gives the walk
  // ahead its ground speed back.
  const platform::Vector3 d = cameraRotation * platform::Vector3{h, 0.f, v};
  return {d.x * speed, d.y * speed, 2.f * d.z * speed};
}

void PlayerMovement::FixedUpdate() {
  const GameStates* game = GameStates::Current();
  if (game && game->state() == GameStates::States::Playing && canMove) {
    Move();
  } else if (_rb) {
    _rb->SetVelocity(platform::Vec3::zero);
  }
}

void PlayerMovement::Move() {
  // Without a stick (already reported at creation) the player cannot walk.
  if (!_joystick || !_rb) return;
  _playerInputMovement = {_joystick->Horizontal(), 0.f, _joystick->Vertical()};
  const platform::Camera* camera = CAM ? CAM->qvCamera.get() : nullptr;
  const platform::Quaternion view = camera ? camera->transform().rotation() : platform::Quat::identity;
  const platform::Vector3 v = SpeedVector(view, _playerInputMovement.x, _playerInputMovement.z, playerSpeed);
  const float fall = _rb->velocity().y;
  if (platform::Magnitude(v) > MIN_SPEED) {
    _rb->SetVelocity({v.x, fall, v.z});
    // A camera looking straight down can give a speed with no horizontal part: keep the facing then.
    const platform::Vector3 facing{v.x, 0.f, v.z};
    if (platform::Magnitude(facing) > 1e-4f)
      _rb->MoveRotation(platform::Quat::LookRotation(facing, platform::Vec3::up));
  } else {
    _rb->SetVelocity({0.f, fall, 0.f});
  }
  if (PLAYER && PLAYER->selfAnimator)
    PLAYER->selfAnimator->SetFloat(Qorvin::Player::SPEED_Y, glm::dot(v, transform().forward()), 0.1f,
                                   platform::Time::deltaTime());
}
