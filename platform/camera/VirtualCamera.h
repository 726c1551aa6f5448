#pragma once
// A shot of the camera rig. The live virtual camera (the highest priority among enabled ones on active objects;
// on a tie the one enabled last) places the rendering camera (Camera::main) after LateUpdate every frame. Its
// FramingTransposer, when the object has one, moves it to frame the follow target; its CameraNoise shakes the shot.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {

class FramingTransposer;
class CameraNoise;
class Transform;

class VirtualCamera : public Component {
 public:
  int priority = 10;
  float fieldOfView = 60.f;  // given to the rendering camera while live

  // The transform to follow (null for none).
  Transform* follow() const;
  void SetFollow(Transform* target);
  bool isLive() const;
  // The framing follow and noise of this shot (components on the same object), or null.
  FramingTransposer* framingTransposer() const;
  CameraNoise* noise() const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  Ref<GameObject> _follow;
};

}  // namespace platform
