#pragma once
// The noise channel of a virtual camera: a smooth shake whose size is scaled by amplitudeGain (0: still) and whose
// pace by frequencyGain. It moves only the rendering camera, never the virtual camera's own transform, and runs on
// game time, so it freezes with it.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class CameraNoise : public Component {
 public:
  float amplitudeGain = 1.f;
  float frequencyGain = 1.f;
  // The shake at gain 1: position in world units along the camera's axes, rotation in degrees about them.
  Vector3 positionAmplitude{0.05f, 0.05f, 0.05f};
  Vector3 rotationAmplitude{0.6f, 0.6f, 0.3f};
  float frequency = 12.f;  // cycles per second at gain 1

  // Advances the noise clock by dt of game time.
  void Advance(float dt) { _time += dt * frequencyGain * frequency; }
  // The current offsets (zero when the gain is 0).
  void Offsets(Vector3& position, Vector3& eulerDegrees) const;

  void Fields(FieldVisitor& v) override;

 private:
  float _time = 0.f;
};

}  // namespace platform
