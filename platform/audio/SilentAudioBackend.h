#pragma once
// The backend for headless runs and tests: no sound, but every voice is followed through time (a clip of known
// length ends after length / pitch real seconds unless it loops) and every play is written down.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// One play as it started.
struct AudioPlayRecord {
  AudioSourceId source = 0;
  std::string clip;  // the clip's name
  bool oneShot = false;
  float volumeScale = 1.f;
  AudioVoiceSettings settings;
};

class SilentAudioBackend : public AudioBackend {
 public:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    float time = 0.f;
    float volumeScale = 1.f;
  };
  struct Source {
    AudioVoiceSettings settings;
    bool hasMain = false;
    Voice main;
    std::vector<Voice> oneShots;
    bool paused = false;
  };

  void Play(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, const AudioVoiceSettings& s) override;
  void PlayOneShot(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                   const AudioVoiceSettings& s) override;
  void Pause(AudioSourceId source) override;
  void UnPause(AudioSourceId source) override;
  void Stop(AudioSourceId source) override;
  void StopMain(AudioSourceId source) override;
  void UpdateSettings(AudioSourceId source, const AudioVoiceSettings& s) override;
  void Release(AudioSourceId source) override;
  bool IsPlaying(AudioSourceId source) const override;
  bool IsPaused(AudioSourceId source) const override;
  float PlaybackTime(AudioSourceId source) const override;
  void SetListener(const Vector3& position, const Quaternion& rotation) override;
  void Tick(float realDelta) override;

  // What plays now (null for a source that never played or was released).
  const Source* Find(AudioSourceId source) const;
  // Voices playing on the source (main and one-shots).
  int voiceCount(AudioSourceId source) const;
  const std::vector<AudioPlayRecord>& history() const { return _history; }
  void ClearHistory() { _history.clear(); }
  const Vector3& listenerPosition() const { return _listenerPosition; }

 private:
  std::map<AudioSourceId, Source> _sources;
  std::vector<AudioPlayRecord> _history;
  Vector3 _listenerPosition{0.f};
  Quaternion _listenerRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace platform
