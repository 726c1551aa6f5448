#pragma once
// The haptics library: named presets and a constant haptic. This machine has no motor, so each play is
// journaled instead of felt, and the last kMaxRecorded plays are kept in memory for tests.

#include <cstddef>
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
  static constexpr size_t kMaxRecorded = 256;

  static void PlayPreset(HapticPreset preset);
  // Amplitude and frequency 0..1, duration in seconds.
  static void PlayConstant(float amplitude, float frequency, float duration);

  // The last kMaxRecorded plays, oldest first (tests).
  static std::vector<HapticPlay> played();
  static void ClearRecord();
  // "LightImpact", ...
  static std::string_view PresetName(HapticPreset preset);
};

}  // namespace platform
