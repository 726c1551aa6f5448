#pragma once
// The window front end's sound: every source's voices play on SDL2_mixer channels, with the source's volume,
// mute, loop and, for 3D sources, distance roll-off and left/right panning from the listener. Clips are decoded
// from their files on first play and kept; clips made in code have no samples and play as silence of their
// length. Pitch changes how fast playback time runs but not the sound (SDL2_mixer has no resampling per channel).

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform {

class MixerAudioBackend : public AudioBackend {
 public:
  // Opens the sound device; null with error when there is none.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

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

  // Silences everything while the app is in the background, and lets it go on after.
  void SetSuspended(bool suspended);
  // Mixer channels in use (tests).
  int channelsPlaying() const;

 private:
  MixerAudioBackend();
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
