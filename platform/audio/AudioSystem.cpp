/*
 * Ties audio to the engine's frame: a render hook sends the listener's pose and the settings of
 * playing 3D sources to the backend, then ticks it. The backend is never null, as a silent one
 * stands in when none is given.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace platform {

AudioSystem::AudioSystem() : _backend(std::make_unique<SilentAudioBackend>()) {
  Engine& engine = Engine::Current();
  // Unscaled time keeps sounds independent of the game's time scale, while a paused engine passes
  // 0 so that playback stands still.
  engine.AddHook(Phase::Render, [this, &engine] { Update(engine.paused() ? 0.f : Time::unscaledDeltaTime()); });
}

AudioSystem& AudioSystem::Get() { return Engine::Current().Service<AudioSystem>(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void AudioSystem::Register(AudioSource& source) {
  Ref<AudioSource> ref(source);
  // A source registers on every enable but unregisters only when destroyed, so repeats must be
  // filtered out here.
  if (std::find(_sources.begin(), _sources.end(), ref) == _sources.end()) _sources.push_back(ref);
}

void AudioSystem::Unregister(AudioSource& source) {
  const AudioSource* s = &source;
  // References that have gone empty are swept out in the same pass.
  _sources.erase(
      std::remove_if(_sources.begin(), _sources.end(), [s](const Ref<AudioSource>& r) { return !r || r == s; }),
      _sources.end());
}

void AudioSystem::Update(float realDelta) {
  Engine& engine = Engine::Current();
  for (const auto& root : engine.roots())
    if (AudioListener* l = root->GetComponentInChildren<AudioListener>(); l && l->isActiveAndEnabled()) {
      _backend->SetListener(l->transform().position(), l->transform().rotation());
      break;
    }
  // Sounds placed in the world follow their objects as they move.
  for (const Ref<AudioSource>& r : _sources)
    if (AudioSource* s = r.get(); s && s->spatialBlend() > 0.f && s->isPlaying())
      _backend->UpdateSettings(s->id(), s->settings());
  // Ticking comes last, so the backend advances with this frame's positions.
  _backend->Tick(realDelta);
}

void SetAudioBackend(std::unique_ptr<AudioBackend> backend) { AudioSystem::Get().SetBackend(std::move(backend)); }

AudioBackend& GetAudioBackend() { return AudioSystem::Get().backend(); }

}  // namespace platform
