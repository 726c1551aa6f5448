/*
 * Funnels preset and constant haptics through one gate. The preset methods go through Preset,
 * which builds a throttle key, while CustomVibration hands its numbers and bare key straight on.
 * _VibrationCheck tests the config, the stored setting and the key's end time; only then does
 * _Vibration record a new end time and call the platform. Both routes share the _vibrations map,
 * which keeps one entry per distinct key.
 */
#include "toolkit/core/VibrationManager.h"

#include "platform/engine/Time.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {

using platform::HapticPreset;

int VibrationManager::ExecutionOrder() const { return ExecutionOrders::VibrationManager; }

void VibrationManager::Awake() { RegisterOnHub(this); }

void VibrationManager::Selection(float delta, std::string_view key) { Preset(HapticPreset::Selection, delta, key); }
void VibrationManager::Success(float delta, std::string_view key) { Preset(HapticPreset::Success, delta, key); }
void VibrationManager::Warning(float delta, std::string_view key) { Preset(HapticPreset::Warning, delta, key); }
void VibrationManager::Failure(float delta, std::string_view key) { Preset(HapticPreset::Failure, delta, key); }
void VibrationManager::LightImpact(float delta, std::string_view key) { Preset(HapticPreset::LightImpact, delta, key); }
void VibrationManager::MediumImpact(float delta, std::string_view key) {
  Preset(HapticPreset::MediumImpact, delta, key);
}
void VibrationManager::HeavyImpact(float delta, std::string_view key) { Preset(HapticPreset::HeavyImpact, delta, key); }
void VibrationManager::RigidImpact(float delta, std::string_view key) { Preset(HapticPreset::RigidImpact, delta, key); }
void VibrationManager::SoftImpact(float delta, std::string_view key) { Preset(HapticPreset::SoftImpact, delta, key); }

// The chosen preset becomes part of the throttle key, so a heavy and a light impact with the same
// key do not silence each other. An impact of exactly 0.66f is medium.
void VibrationManager::SmartImpact(float impact, float delta, std::string_view key) {
  // Float literals: 0.66f compared with 0.66 as a double would read as heavy.
  if (impact > 0.66f)
    HeavyImpact(delta, key);
  else if (impact > 0.33f)
    MediumImpact(delta, key);
  else
    LightImpact(delta, key);
}

void VibrationManager::CustomVibration(float amplitude, float frequency, float duration, float delta,
                                       std::string_view key) {
  _VibrationCheck(std::nullopt, delta, std::string(key), amplitude, frequency, duration);
}

void VibrationManager::Preset(HapticPreset preset, float delta, std::string_view key) {
  // Selection with key "ui" and Success with key "ui" get different entries, because the preset's
  // name comes first.
  const std::string throttleKey = std::string(platform::Haptics::PresetName(preset)) + "-" + std::string(key);
  _VibrationCheck(preset, delta, throttleKey);
}

void VibrationManager::_VibrationCheck(HapticType type, float delta, const std::string& key, float amplitude,
                                       float frequency, float duration) {
  const QVConfig* config = HubConfig();
  // A missing config or data manager counts as off. These tests come before the throttle, so a
  // blocked call uses up no interval.
  if (!config || !config->Vibration) return;
  const QVDataManager* data = Sibling<QVDataManager>();
  if (!data || !data->GetVibration()) return;
  // Each key is throttled on its own: it is quiet until the delta of its last play has passed.
  if (auto it = _vibrations.find(key); it != _vibrations.end() && platform::Time::time() < it->second) return;
  _Vibration(type, delta, key, amplitude, frequency, duration);
}

void VibrationManager::_Vibration(HapticType type, float delta, const std::string& key, float amplitude,
                                  float frequency, float duration) {
  // Stores the end time, not the start: a play at 2.0 with delta 0.5 blocks its key at 2.4 and
  // frees it at 2.5, whatever delta the later call passes.
  _vibrations[key] = platform::Time::time() + delta;
  if (type)
    platform::Haptics::PlayPreset(*type);
  else
    platform::Haptics::PlayConstant(amplitude, frequency, duration);
}

}  // namespace Qorvin::Tessarel
