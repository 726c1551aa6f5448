/*
 * Keeps a source's clip and settings, and forwards playback to the current engine's audio backend
 * under the source's id. Setters store their value first and then push a full settings snapshot,
 * so running voices follow. Whether it plays, is paused, or how far it has got is asked of the
 * backend, not held here. Enabling registers the source with the audio system, disabling stops its
 * voices, and destruction releases what the backend keeps for it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"

namespace platform {

namespace {
// The backend while an engine runs; null otherwise (templates, teardown).
AudioBackend* Backend() {
  Engine* e = Engine::TryCurrent();
  return e ? &e->Service<AudioSystem>().backend() : nullptr;
}
}  // namespace

AudioVoiceSettings AudioSource::settings() const {
  // The position goes into a copy at each call, so a snapshot shows where the object is now and
  // _settings itself stays free of it.
  AudioVoiceSettings s = _settings;
  s.position = transform().position();
  return s;
}

void AudioSource::Push() {
  // An inert object keeps the new value but sends nothing to the backend.
  if (gameObject().isInert()) return;
  if (AudioBackend* b = Backend()) b->UpdateSettings(id(), settings());
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again must not cut off the main voice, so it returns before StopMain.
  if (clip == _clip) return;
  _clip = std::move(clip);
  if (gameObject().isInert()) return;
  if (AudioBackend* b = Backend()) b->StopMain(id());
}

void AudioSource::SetVolume(float v) {
  _settings.volume = Mathf::Clamp01(v);
  Push();
}
void AudioSource::SetPitch(float p) {
  _settings.pitch = Mathf::Clamp(p, -3.f, 3.f);
  Push();
}
void AudioSource::SetLoop(bool loop) {
  _settings.loop = loop;
  Push();
}
void AudioSource::SetMute(bool mute) {
  _settings.mute = mute;
  Push();
}
void AudioSource::SetSpatialBlend(float blend) {
  _settings.spatialBlend = Mathf::Clamp01(blend);
  Push();
}
void AudioSource::SetMinDistance(float d) {
  // A negative distance is stored as 0.
  _settings.minDistance = d < 0.f ? 0.f : d;
  Push();
}
void AudioSource::SetMaxDistance(float d) {
  _settings.maxDistance = d < 0.f ? 0.f : d;
  Push();
}
void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
  _settings.rolloffMode = mode;
  Push();
}

bool AudioSource::CanPlay() const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("Can not play a disabled audio source");
  return false;
}

void AudioSource::Play() {
  // CanPlay comes first, so a disabled source logs its warning even when it has no clip.
  if (!CanPlay() || !_clip) return;
  if (AudioBackend* b = Backend()) b->Play(id(), _clip, settings());
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Error("PlayOneShot was called with a null AudioClip.");
    return;
  }
  if (!CanPlay()) return;
  if (AudioBackend* b = Backend()) b->PlayOneShot(id(), clip, volumeScale, settings());
}

void AudioSource::Pause() {
  if (gameObject().isInert()) return;
  if (AudioBackend* b = Backend()) b->Pause(id());
}

void AudioSource::UnPause() {
  if (gameObject().isInert()) return;
  if (AudioBackend* b = Backend()) b->UnPause(id());
}

void AudioSource::Stop() {
  if (gameObject().isInert()) return;
  if (AudioBackend* b = Backend()) b->Stop(id());
}

bool AudioSource::isPlaying() const {
  if (gameObject().isInert()) return false;
  AudioBackend* b = Backend();
  return b && b->IsPlaying(id());
}

bool AudioSource::isPaused() const {
  if (gameObject().isInert()) return false;
  AudioBackend* b = Backend();
  return b && b->IsPaused(id());
}

float AudioSource::time() const {
  if (gameObject().isInert()) return 0.f;
  AudioBackend* b = Backend();
  return b ? b->PlaybackTime(id()) : 0.f;
}

void AudioSource::OnEnable() {
  AudioSystem& system = AudioSystem::Get();
  system.Register(*this);
  // Remembered so that OnDestroy unregisters only a source that was enabled at least once.
  _registered = true;
  if (playOnAwake && _clip) system.backend().Play(id(), _clip, settings());
}

void AudioSource::OnDisable() {
  // The source stays registered while disabled; only OnDestroy takes it off the list.
  if (AudioBackend* b = Backend()) b->Stop(id());
}

void AudioSource::OnDestroy() {
  Engine* e = Engine::TryCurrent();
  // Without an engine or an audio system there is nothing to release, so both cases end at the
  // null check.
  AudioSystem* system = e ? e->FindService<AudioSystem>() : nullptr;
  if (!system) return;
  system->backend().Release(id());
  if (_registered) system->Unregister(*this);
}

void AudioSource::Fields(FieldVisitor& v) {
  v("clip", _clip);
  v("volume", _settings.volume);
  v("pitch", _settings.pitch);
  v("loop", _settings.loop);
  v("mute", _settings.mute);
  v("playOnAwake", playOnAwake);
  v("spatialBlend", _settings.spatialBlend);
  v("minDistance", _settings.minDistance);
  v("maxDistance", _settings.maxDistance);
  v("rolloffMode", _settings.rolloffMode);
  // Reading writes straight into the fields and bypasses the setters, so their clamps are
  // repeated: a stored volume of 1.5 becomes 1.
  if (v.reading()) {
    _settings.volume = Mathf::Clamp01(_settings.volume);
    _settings.pitch = Mathf::Clamp(_settings.pitch, -3.f, 3.f);
    _settings.spatialBlend = Mathf::Clamp01(_settings.spatialBlend);
  }
}

}  // namespace platform
