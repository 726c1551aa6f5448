#pragma once
// The body of a virtual camera that follows a target at a distance along the camera's own view direction (the
// camera keeps its rotation), keeping the target at a screen position. Each axis of the camera's space (x across,
// y up, z along the view) closes the gap with its own damping time: the seconds of game time it takes to cover
// 99% of it; 0 snaps. The first frame snaps.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class VirtualCamera;

class FramingTransposer : public Component {
 public:
  float xDamping = 1.f;
  float yDamping = 1.f;
  float zDamping = 1.f;
  Vector3 trackedObjectOffset{0.f};  // added to the target's position, in world space
  float cameraDistance = 10.f;
  float screenX = 0.5f;  // where the target sits on screen (0.5, 0.5: the centre; y grows upwards)
  float screenY = 0.5f;

  Vector3 damping() const { return {xDamping, yDamping, zDamping}; }
  void SetDamping(const Vector3& d) {
    xDamping = d.x;
    yDamping = d.y;
    zDamping = d.z;
  }

  // Where the camera wants to be for the target's current position (before damping).
  Vector3 DesiredPosition(const VirtualCamera& camera) const;
  // Moves the camera's transform by dt seconds of game time (the rig calls it every frame).
  void Track(VirtualCamera& camera, float dt);
  // The next Track snaps.
  void ResetDamping() { _tracking = false; }

  void Fields(FieldVisitor& v) override;

 private:
  bool _tracking = false;
};

}  // namespace platform
