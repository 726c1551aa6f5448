/*
 * Turns the noise clock into position and rotation offsets by sampling a sum of sines, one channel
 * per axis.
 */
#include "platform/camera/CameraNoise.h"

#include <cmath>

#include "platform/engine/Fields.h"

namespace platform {
namespace {

// Smooth noise in [-1, 1]: three sines at unrelated rates, a different phase per channel.
float Wave(float t, int channel) {
  // The weights 0.5, 0.3 and 0.2 add up to 1, which keeps the sum within [-1, 1].
  const float phase = 1.7f * static_cast<float>(channel);
  return (std::sin(t * 6.2831853f + phase) * 0.5f + std::sin(t * 2.3f * 6.2831853f + phase * 2.1f) * 0.3f +
          std::sin(t * 5.1f * 6.2831853f + phase * 3.7f) * 0.2f);
}

}  // namespace

void CameraNoise::Offsets(Vector3& position, Vector3& eulerDegrees) const {
  position = Vector3(0.f);
  eulerDegrees = Vector3(0.f);
  if (amplitudeGain == 0.f) return;
  for (int k = 0; k < 3; ++k) {
    position[k] = positionAmplitude[k] * amplitudeGain * Wave(_time, k);
    // Rotation uses channels 3 to 5, so it doesn't swing in step with position.
    eulerDegrees[k] = rotationAmplitude[k] * amplitudeGain * Wave(_time, k + 3);
  }
}

void CameraNoise::Fields(FieldVisitor& v) {
  v("amplitudeGain", amplitudeGain);
  v("frequencyGain", frequencyGain);
  v("positionAmplitude", positionAmplitude);
  v("rotationAmplitude", rotationAmplitude);
  v("frequency", frequency);
}

}  // namespace platform
