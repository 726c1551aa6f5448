/*
 * Turns each haptic request into a HapticPlay in a bounded in-memory queue and a line in the event
 * journal. PlayPreset and PlayConstant both call Record first and write the journal afterwards,
 * when the queue's lock is already released. played and ClearRecord work on the same queue, so one
 * mutex guards them all.
 */
#include "platform/device/Haptics.h"

#include <deque>
#include <mutex>
#include <string>

#include "platform/device/EventJournal.h"
#include "platform/engine/Log.h"

namespace platform {
namespace {
std::mutex gMutex;
std::deque<HapticPlay> gPlayed;

void Record(const HapticPlay& play) {
  std::lock_guard lock(gMutex);
  gPlayed.push_back(play);
  // Each call adds one play, so a single pop restores the limit: the 257th play drops the first.
  if (gPlayed.size() > Haptics::kMaxRecorded) gPlayed.pop_front();
}
}  // namespace

std::string_view Haptics::PresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection:
      return "Selection";
    case HapticPreset::Success:
      return "Success";
    case HapticPreset::Warning:
      return "Warning";
    case HapticPreset::Failure:
      return "Failure";
    case HapticPreset::LightImpact:
      return "LightImpact";
    case HapticPreset::MediumImpact:
      return "MediumImpact";
    case HapticPreset::HeavyImpact:
      return "HeavyImpact";
    case HapticPreset::RigidImpact:
      return "RigidImpact";
    case HapticPreset::SoftImpact:
      return "SoftImpact";
  }
  // Reached only by a value cast from outside the enumerators.
  return "Unknown";
}

void Haptics::PlayPreset(HapticPreset preset) {
  Record(HapticPlay{false, preset, 0, 0, 0});
  EventJournal::Write("haptics", "call", "PlayPreset", JournalObject().Add("preset", PresetName(preset)));
}

void Haptics::PlayConstant(float amplitude, float frequency, float duration) {
  // Selection only fills the field here; readers must test constant before they trust preset.
  Record(HapticPlay{true, HapticPreset::Selection, amplitude, frequency, duration});
  EventJournal::Write("haptics", "call", "PlayConstant",
                      JournalObject()
                          .Add("amplitude", static_cast<double>(amplitude))
                          .Add("frequency", static_cast<double>(frequency))
                          .Add("duration", static_cast<double>(duration)));
}

std::vector<HapticPlay> Haptics::played() {
  std::lock_guard lock(gMutex);
  return {gPlayed.begin(), gPlayed.end()};
}

void Haptics::ClearRecord() {
  std::lock_guard lock(gMutex);
  gPlayed.clear();
}

}  // namespace platform
