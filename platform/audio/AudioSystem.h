#pragma once
// The per-engine audio service: owns the backend (silent unless the front end installs another), follows the
// listener and the 3D sources each frame, and ticks the backend in real time.

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Object.h"

namespace platform {

class AudioSource;

class AudioSystem {
 public:
  AudioSystem();
  // The current engine's service.
  static AudioSystem& Get();

  AudioBackend& backend() { return *_backend; }
  // Replaces the backend; what the old one played is dropped. Install before the first scene.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  // Sends listener and source positions, then ticks the backend (the frame does this).
  void Update(float realDelta);

 private:
  std::unique_ptr<AudioBackend> _backend;
  std::vector<Ref<AudioSource>> _sources;
};

// Installs the backend of the current engine (the window front end's SDL2_mixer backend).
void SetAudioBackend(std::unique_ptr<AudioBackend> backend);
// The current engine's backend (tests: dynamic_cast to SilentAudioBackend).
AudioBackend& GetAudioBackend();

}  // namespace platform
