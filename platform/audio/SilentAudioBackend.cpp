/*
 * Simulates playback without sound: each source id maps to a main voice, a list of one-shots and
 * one pause flag shared by them all. The play calls fill that state, the queries read it, and Tick
 * moves the voices on and drops those past their clip's end. The history is kept apart from the
 * sources, so it outlives a Release.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {

void SilentAudioBackend::Play(AudioSourceId source, const std::shared_ptr<AudioClip>& clip,
                              const AudioVoiceSettings& s) {
  // Only the two play calls create an entry; the others look the id up and do nothing for an
  // unknown one.
  Source& src = _sources[source];
  src.settings = s;
  // With a null clip hasMain stays false, which keeps Tick from dereferencing the empty voice.
  src.hasMain = clip != nullptr;
  src.main = Voice{clip, 0.f, 1.f};
  src.paused = false;
  if (clip) _history.push_back(AudioPlayRecord{source, clip->name(), false, 1.f, s});
}

void SilentAudioBackend::PlayOneShot(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                                     const AudioVoiceSettings& s) {
  if (!clip) return;
  Source& src = _sources[source];
  src.settings = s;
  src.oneShots.push_back(Voice{clip, 0.f, volumeScale});
  // The pause flag covers the whole source, so a one-shot also resumes a paused main clip.
  src.paused = false;
  _history.push_back(AudioPlayRecord{source, clip->name(), true, volumeScale, s});
}

void SilentAudioBackend::Pause(AudioSourceId source) {
  if (auto it = _sources.find(source); it != _sources.end()) it->second.paused = true;
}

void SilentAudioBackend::UnPause(AudioSourceId source) {
  if (auto it = _sources.find(source); it != _sources.end()) it->second.paused = false;
}

void SilentAudioBackend::Stop(AudioSourceId source) {
  if (auto it = _sources.find(source); it != _sources.end()) {
    it->second.hasMain = false;
    // Assigning an empty voice also lets go of the clip's shared pointer.
    it->second.main = Voice{};
    it->second.oneShots.clear();
    it->second.paused = false;
  }
}

void SilentAudioBackend::StopMain(AudioSourceId source) {
  if (auto it = _sources.find(source); it != _sources.end()) {
    // The one-shots and the pause flag are left as they were.
    it->second.hasMain = false;
    it->second.main = Voice{};
  }
}

void SilentAudioBackend::UpdateSettings(AudioSourceId source, const AudioVoiceSettings& s) {
  if (auto it = _sources.find(source); it != _sources.end()) it->second.settings = s;
}

void SilentAudioBackend::Release(AudioSourceId source) { _sources.erase(source); }

bool SilentAudioBackend::IsPlaying(AudioSourceId source) const {
  const Source* s = Find(source);
  return s && !s->paused && (s->hasMain || !s->oneShots.empty());
}

bool SilentAudioBackend::IsPaused(AudioSourceId source) const {
  const Source* s = Find(source);
  return s && s->paused && (s->hasMain || !s->oneShots.empty());
}

float SilentAudioBackend::PlaybackTime(AudioSourceId source) const {
  const Source* s = Find(source);
  return s && s->hasMain ? s->main.time : 0.f;
}

void SilentAudioBackend::SetListener(const Vector3& position, const Quaternion& rotation) {
  _listenerPosition = position;
  _listenerRotation = rotation;
}

void SilentAudioBackend::Tick(float realDelta) {
  if (realDelta <= 0.f) return;
  for (auto& [id, src] : _sources) {
    if (src.paused) continue;
    // Only the size of the pitch counts: -2 advances as fast as 2, and 0 holds the voice in place.
    const float step = realDelta * std::fabs(src.settings.pitch);
    if (src.hasMain) {
      src.main.time += step;
      const AudioClip& clip = *src.main.clip;
      // A clip of unknown length never ends by itself; it runs until stopped or replaced.
      if (clip.lengthKnown() && src.main.time >= clip.length()) {
        // The overshoot carries into the next round: a 2 s clip at 1.9 s with a step of 0.3 wraps
        // to about 0.2, not 0.
        if (src.settings.loop && clip.length() > 0.f)
          src.main.time = std::fmod(src.main.time, clip.length());
        else
          src.hasMain = false;
      }
    }
    for (Voice& v : src.oneShots) v.time += step;
    // One-shots end at their length even when the source is set to loop.
    src.oneShots.erase(
        std::remove_if(src.oneShots.begin(), src.oneShots.end(),
                       [](const Voice& v) { return v.clip->lengthKnown() && v.time >= v.clip->length(); }),
        src.oneShots.end());
  }
}

// The pointer leads into the map and stays valid until that source is released.
const SilentAudioBackend::Source* SilentAudioBackend::Find(AudioSourceId source) const {
  auto it = _sources.find(source);
  return it == _sources.end() ? nullptr : &it->second;
}

int SilentAudioBackend::voiceCount(AudioSourceId source) const {
  const Source* s = Find(source);
  // Paused voices are counted too.
  return s ? (s->hasMain ? 1 : 0) + static_cast<int>(s->oneShots.size()) : 0;
}

}  // namespace platform
