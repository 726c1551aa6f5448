#pragma once
// A flat fan on the object's XZ plane, opening along +z (the shape of a guard's vision cone), rebuilt into the
// object's MeshFilter whenever its shape changes, so the window's procedural-mesh path gets exercised before the
// game's own cones exist. With sweep set it swings from side to side (sweep degrees each way, sweepSpeed cycles
// per second of game time), rebuilding every frame as a scanning cone does.

#include "platform/engine/Component.h"

namespace platform {

class FanMesh : public Component {
 public:
  float radius = 4.f;
  float angle = 60.f;  // full opening, degrees
  int segments = 24;
  float sweep = 0.f;
  float sweepSpeed = 0.25f;

  // Rebuilds the mesh now (Update does it when something changed).
  void Rebuild();
  // The fan's current heading from +z, degrees.
  float heading() const { return _heading; }

  void Awake() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  float _heading = 0.f;
  float _builtHeading = 0.f, _builtRadius = -1.f, _builtAngle = -1.f;
  int _builtSegments = -1;
};

}  // namespace platform
