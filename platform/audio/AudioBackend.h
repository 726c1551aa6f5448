#pragma once
// Where audio sources play. The silent backend (the default, SilentAudioBackend.h) plays nothing and keeps track
// of what would play; the window front end installs one that plays through SDL2_mixer (SetAudioBackend in
// AudioSystem.h). Sources are named by id; every call comes from the frame thread.

#include <cstdint>
#include <memory>

#include "platform/engine/Math.h"

namespace platform {

class AudioClip;

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

using AudioSourceId = uint64_t;

// How a source sounds; given with every play and whenever it changes.
struct AudioVoiceSettings {
  float volume = 1.f;
  float pitch = 1.f;
  bool loop = false;
  bool mute = false;
  // 0 plays flat, 1 fully placed in 3D at position.
  float spatialBlend = 0.f;
  float minDistance = 1.f;
  float maxDistance = 500.f;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  Vector3 position{0.f};
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // The source's main clip from its start, replacing what the main voice played (one-shots keep playing).
  virtual void Play(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, const AudioVoiceSettings& s) = 0;
  // One more voice on the source, overlapping the others; its volume is the source's times volumeScale.
  virtual void PlayOneShot(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                           const AudioVoiceSettings& s) = 0;
  // Pause, resume and stop act on every voice of the source.
  virtual void Pause(AudioSourceId source) = 0;
  virtual void UnPause(AudioSourceId source) = 0;
  virtual void Stop(AudioSourceId source) = 0;
  // The main voice only (a new clip, no clip): the one-shots play on.
  virtual void StopMain(AudioSourceId source) = 0;
  virtual void UpdateSettings(AudioSourceId source, const AudioVoiceSettings& s) = 0;
  // The source is gone: drop its voices.
  virtual void Release(AudioSourceId source) = 0;

  // Some voice of the source is playing and not paused.
  virtual bool IsPlaying(AudioSourceId source) const = 0;
  virtual bool IsPaused(AudioSourceId source) const = 0;
  // Seconds into the main clip.
  virtual float PlaybackTime(AudioSourceId source) const = 0;

  virtual void SetListener(const Vector3& position, const Quaternion& rotation) = 0;
  // Once a frame with the real time that passed: voices that reached their end stop.
  virtual void Tick(float realDelta) = 0;
};

}  // namespace platform
