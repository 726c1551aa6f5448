#include "game/player/Cam.h"

#include <cmath>

#include "game/base/GameExecutionOrders.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/FramingTransposer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Time.h"

namespace Qorvin {

int Cam::ExecutionOrder() const { return GameExecutionOrders::Cam; }

void Cam::Fields(platform::FieldVisitor& v) {
  v("qvCamera", qvCamera);
  v("vcam", vcam);
  v("camSlime", camSlime);
}

void Cam::Awake() {
  QVBehaviour::Awake();
  CAM = this;
  if (GameStates* game = GameStates::Current())
    game->onStateChange.AddListener(this, [this](GameStates::States state) { OnStateChange(state); });
  _framingTransposer = vcam ? vcam->framingTransposer() : nullptr;
  if (_framingTransposer) _baseDamping = _framingTransposer->damping();
}

void Cam::OnStateChange(GameStates::States state) {
  switch (state) {
    case GameStates::States::Playing:
      SetDamping(_baseDamping);
      break;
    case GameStates::States::Home:
      // Snap onto the player while the level is rebuilt and the player placed.
      SetDamping(platform::Vec3::zero);
      break;
    case GameStates::States::None:
    case GameStates::States::Lose:
    case GameStates::States::Win:
    case GameStates::States::SelectPower:
      break;
  }
}

void Cam::SetDamping(const platform::Vector3& damping) {
  if (_framingTransposer) _framingTransposer->SetDamping(damping);
}

void Cam::SwitchCam(int priority) {
  if (camSlime) camSlime->priority = priority;
}

void Cam::CamShake(float intensity, float time) {
  if (!_vcamNoise && vcam) _vcamNoise = vcam->noise();
  _shakeTimer = time;
  _shaking = true;
  _shakeFrame = platform::Time::frameCount();
  if (_vcamNoise) _vcamNoise->amplitudeGain = intensity;
}

void Cam::Update() {
  // The countdown starts on the frame after the shake, so even a 0 s shake shows once and then stops.
  if (!_shaking || platform::Time::frameCount() == _shakeFrame) return;
  _shakeTimer -= platform::Time::deltaTime();
  if (_shakeTimer <= 0.f) {
    _shaking = false;
    if (_vcamNoise) _vcamNoise->amplitudeGain = 0.f;
  }
}

void scr_camera::Fields(platform::FieldVisitor& v) { v("rotate_amount", rotate_amount); }

void scr_camera::Update() {
  // A turn about the world up axis, applied last, adds to the yaw alone.
  const float degrees = std::sin(platform::Time::realtimeSinceStartup()) * rotate_amount;
  transform().SetRotation(platform::Quat::AngleAxis(degrees, platform::Vec3::up) * transform().rotation());
}

}  // namespace Qorvin
