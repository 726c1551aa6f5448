#pragma once
// The camera controller: the rendering camera, the main follow camera (damped by game state, shaken on hits)
// and the Slime camera that takes over by priority.

#include <cstdint>

#include "game/base/GameStates.h"
#include "game/base/QVBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {
class Camera;
class CameraNoise;
class FramingTransposer;
class VirtualCamera;
}  // namespace platform

namespace Qorvin {

class Cam : public QVBehaviour {
 public:
  platform::Ref<platform::Camera> qvCamera;
  platform::Ref<platform::VirtualCamera> vcam;
  platform::Ref<platform::VirtualCamera> camSlime;

  // Full intensity for time seconds of game time, then off at once; a new shake replaces a running one. A shake
  // of 0 s shows for one frame and stops on the next.
  void CamShake(float intensity = 5.f, float time = 0.25f);
  // camSlime's priority: 9 leaves the main camera live, 11 takes over.
  void SwitchCam(int priority);
  void SetDamping(const platform::Vector3& damping);
  void OnStateChange(GameStates::States state);

  float shakeTimer() const { return _shakeTimer; }
  const platform::Vector3& baseDamping() const { return _baseDamping; }

  int ExecutionOrder() const override;
  void Awake() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Vector3 _baseDamping{0.f};
  platform::Ref<platform::FramingTransposer> _framingTransposer;
  float _shakeTimer = 0.f;
  bool _shaking = false;
  int64_t _shakeFrame = -1;
  platform::Ref<platform::CameraNoise> _vcamNoise;
};

// A wobble nothing in the game places: each frame its object's yaw swings by sin(t) x rotate_amount degrees, t the
// real seconds since the app started; pitch and roll stay.
class scr_camera : public platform::Component {
 public:
  float rotate_amount = 0.f;

  void Update() override;
  void Fields(platform::FieldVisitor& v) override;
};

inline Cam* QVBehaviour::cam() { return CAM.get(); }
inline void QVBehaviour::set_cam(Cam* value) { CAM = value; }

}  // namespace Qorvin
