#pragma once
// The engine service that runs the virtual cameras: after LateUpdate every frame it moves each one's body, picks
// the live one and places Camera::main on it (blending over the main camera's CameraBrain defaultBlend, else
// blendTime, seconds of game time when the live camera changes; 0 cuts), plus the live camera's noise.

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace platform {

class Camera;
class VirtualCamera;

class CameraRig {
 public:
  CameraRig();

  static CameraRig& Get() { return Engine::Current().Service<CameraRig>(); }
  static CameraRig* Find();

  // The live virtual camera (highest priority), or null.
  VirtualCamera* liveCamera() const;
  // Runs one frame of the rig (the engine hook calls it with the frame's game time).
  void Update(float dt);

  // Seconds a hand-over takes when the rendering camera has no CameraBrain.
  float blendTime = 0.f;

  // Membership, kept by the components.
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(Camera& camera);
  void Remove(Camera& camera);
  const std::vector<Camera*>& cameras() const { return _cameras; }

 private:
  struct Entry {
    VirtualCamera* camera;
    uint64_t enabledAt;
  };
  std::vector<Entry> _virtual;
  std::vector<Camera*> _cameras;
  uint64_t _enableCount = 0;
  Ref<VirtualCamera> _live;
  // Blend from the pose the rendering camera had when the live camera changed.
  bool _blending = false;
  float _blendElapsed = 0.f;
  float _blendDuration = 0.f;
  Vector3 _fromPosition{0.f};
  Quaternion _fromRotation{1.f, 0.f, 0.f, 0.f};
  float _fromFov = 60.f;
};

}  // namespace platform
