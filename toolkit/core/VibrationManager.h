#pragma once
// Haptic feedback: the library's presets and a constant haptic, each allowed only while the config's
// Vibration switch and the stored vibration setting are on, and throttled per key on game time.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/Haptics.h"
#include "toolkit/core/BaseManager.h"

namespace Qorvin::Tessarel {

class VibrationManager : public BaseManager {
 public:
  static constexpr float DEFAULT_DELTA = 0.03f;

  // Each preset is ignored while game time is below the end of its last play's interval (per key).
  void Selection(float delta = DEFAULT_DELTA, std::string_view key = "");
  void Success(float delta = DEFAULT_DELTA, std::string_view key = "");
  void Warning(float delta = DEFAULT_DELTA, std::string_view key = "");
  void Failure(float delta = DEFAULT_DELTA, std::string_view key = "");
  void LightImpact(float delta = DEFAULT_DELTA, std::string_view key = "");
  void MediumImpact(float delta = DEFAULT_DELTA, std::string_view key = "");
  void HeavyImpact(float delta = DEFAULT_DELTA, std::string_view key = "");
  void RigidImpact(float delta = DEFAULT_DELTA, std::string_view key = "");
  void SoftImpact(float delta = DEFAULT_DELTA, std::string_view key = "");
  // Above 0.66 heavy, above 0.33 medium, otherwise light.
  void SmartImpact(float impact, float delta = DEFAULT_DELTA, std::string_view key = "");
  // A constant haptic; its throttle key is key itself.
  void CustomVibration(float amplitude, float frequency, float duration, float delta = DEFAULT_DELTA,
                       std::string_view key = "");

  int ExecutionOrder() const override;
  void Awake() override;

 private:
  // type: the preset, or none for the constant haptic.
  using HapticType = std::optional<platform::HapticPreset>;

  void Preset(platform::HapticPreset preset, float delta, std::string_view key);
  void _VibrationCheck(HapticType type, float delta, const std::string& key, float amplitude = 0, float frequency = 0,
                       float duration = 0);
  void _Vibration(HapticType type, float delta, const std::string& key, float amplitude, float frequency,
                  float duration);

  std::map<std::string, float> _vibrations;
};

}  // namespace Qorvin::Tessarel
