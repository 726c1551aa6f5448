#pragma once
// The haptics library: named presets and a constant haptic. This machine has no motor, so each play is
// recorded (for tests), logged and journaled instead of felt.

#include <string_view>
#include <vector>

namespace platform {

enum class HapticPreset {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact
};

struct HapticPlay {
  bool constant = false;  // a constant haptic rather than a preset
  HapticPreset preset = HapticPreset::Selection;
  float amplitude = 0, frequency = 0, duration = 0;
};

class Haptics {
 public:
  static void PlayPreset(HapticPreset preset);
  // Amplitude and frequency 0..1, duration in seconds.
  static void PlayConstant(float amplitude, float frequency, float duration);

  // Every play so far, in order (tests).
  static std::vector<HapticPlay> played();
  static void ClearRecord();
  // "LightImpact", ...
  static std::string_view PresetName(HapticPreset preset);
};

}  // namespace platform
