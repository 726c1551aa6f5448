#pragma once
// A component that plays clips: the main clip (Play, loop, pause, resume, stop) and overlapping one-shots, flat
// or placed in 3D at its object. Settings take effect at once, also on what is playing. A source stops when it is
// disabled or its object is deactivated; playOnAwake plays the clip each time it is enabled.

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Component.h"

namespace platform {

class AudioClip;

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return _clip; }
  // Another clip (or none) silences the main voice; the one-shots play on.
  void SetClip(std::shared_ptr<AudioClip> clip);

  float volume() const { return _settings.volume; }
  void SetVolume(float v);  // clamped to [0, 1]
  float pitch() const { return _settings.pitch; }
  void SetPitch(float p);  // clamped to [-3, 3]
  bool loop() const { return _settings.loop; }
  void SetLoop(bool loop);
  bool mute() const { return _settings.mute; }
  void SetMute(bool mute);
  float spatialBlend() const { return _settings.spatialBlend; }
  void SetSpatialBlend(float blend);  // clamped to [0, 1]
  float minDistance() const { return _settings.minDistance; }
  void SetMinDistance(float d);
  float maxDistance() const { return _settings.maxDistance; }
  void SetMaxDistance(float d);
  AudioRolloffMode rolloffMode() const { return _settings.rolloffMode; }
  void SetRolloffMode(AudioRolloffMode mode);

  bool playOnAwake = true;

  // The clip from its start.
  void Play();
  // The clip once more, over whatever plays; volumeScale multiplies the volume.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
  void Pause();
  // Resumes a paused source (a stopped one stays stopped).
  void UnPause();
  void Stop();
  // Some voice is playing and not paused.
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the main clip.
  float time() const;

  AudioSourceId id() const { return instanceId(); }
  // Settings with the object's current world position.
  AudioVoiceSettings settings() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Push();
  bool CanPlay() const;

  std::shared_ptr<AudioClip> _clip;
  AudioVoiceSettings _settings;
  bool _registered = false;
};

}  // namespace platform
