/*
 * Plays sound effects and one music track by name, taking clips from a child SoundResourcesManager
 * and player settings from the sibling QVDataManager. Effects are pooled: _PlayEffect clears dead
 * entries, checks the settings, finds or builds the element for the key, then configures and
 * starts its source. Music uses a single looping source, created at the first permitted PlayMusic
 * and reused afterwards. Both are gated by the hub's config, the player's switch and a volume
 * above zero, so a missing config or data manager means silence.
 */
#include "toolkit/core/SoundManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/core/SoundResourcesManager.h"

namespace Qorvin::Tessarel {
namespace {

// Returns the address of the map's entry, so null means the name is unknown; the pointer holds as
// long as that entry stays in the map.
const std::shared_ptr<platform::AudioClip>* FindClip(
    const std::map<std::string, std::shared_ptr<platform::AudioClip>>& clips, std::string_view name) {
  const auto it = clips.find(std::string(name));
  return it == clips.end() ? nullptr : &it->second;
}

}  // namespace

int SoundManager::ExecutionOrder() const { return ExecutionOrders::SoundManager; }

void SoundManager::Fields(platform::FieldVisitor& v) { v("pfSoundElement", pfSoundElement); }

void SoundManager::Awake() {
  RegisterOnHub(this);
  // The clip maps come from this child; while _rc is empty, lookups find no clip.
  _rc = AddChildObject<SoundResourcesManager>();
}

SoundManager::SoundEffectSetup SoundManager::Setup(float volume, float pitch, bool loop, std::string_view key,
                                                   float delta, platform::Transform* spacialParent,
                                                   float spacialMaxDistance) {
  SoundEffectSetup setup;
  setup.delta = delta;
  setup.key = std::string(key);
  setup.volume = volume;
  setup.pitch = pitch;
  setup.loop = loop;
  setup.spacialParent = spacialParent;
  setup.spacialMaxDistance = spacialMaxDistance;
  return setup;
}

platform::Ref<platform::AudioSource> SoundManager::_PlayEffect(std::string_view soundName,
                                                               const SoundEffectSetup& setup) {
  // Sources destroyed with their scene leave dead pool entries; drop them before looking a key up.
  ClearDestroyedEffectObjects();
  // Tested before the clip lookup, so with effects off a wrong name returns quietly and logs no
  // error.
  if (!CanEffects()) return nullptr;
  const auto* clip = _rc ? FindClip(_rc->effects, soundName) : nullptr;
  if (!clip) {
    platform::Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND " + std::string(soundName));
    return nullptr;
  }
  // One element per sound and caller key: a key still inside its delta plays nothing.
  const std::string poolKey = std::string(soundName) + setup.key;
  // The pool key is the sound name followed by the caller's key: "Click" with "A" is pooled as
  // "ClickA", with an empty key as "Click". Pause, stop and the source getter look up this joined
  // string.
  SoundElement* element = FindEffect(poolKey);
  // With delta 0.5, a play at time 10 sets the limit to 10.5: a call at 10.3 returns null, one at
  // 10.5 plays. Null means nothing was started, even if the earlier sound is still running.
  if (element && platform::Time::time() < element->time) return nullptr;
  if (!element) element = NewElement(soundName, poolKey);
  if (!element || !element->audioSource) return nullptr;

  // Set the source up for this play, then start it: a loop owns the clip, a one-shot overlaps earlier plays.
  element->time = platform::Time::time() + setup.delta;
  platform::AudioSource& source = *element->audioSource;
  // The caller's volume is scaled by the player's setting at the moment of play: 0.8 with a
  // setting of 0.5 gives 0.4.
  source.SetVolume(setup.volume * GetEffectsVolume());
  source.SetPitch(setup.pitch);
  if (setup.spacialParent) {
    // Once placed in 3D the source stays so for later plays of its key.
    source.transform().SetParent(setup.spacialParent, false);
    // Puts the source exactly at its parent. From now on it belongs to that hierarchy and goes
    // when the parent is destroyed, which is why the pool is cleared before each lookup.
    source.transform().SetLocalPosition({0.f, 0.f, 0.f});
    source.SetMaxDistance(setup.spacialMaxDistance);
    source.SetSpatialBlend(1.0f);
    source.SetRolloffMode(platform::AudioRolloffMode::Custom);
  }
  if (setup.loop) {
    source.SetClip(*clip);
    // The loop flag is also what PauseEffect and UnPauseEffect test before they act.
    source.SetLoop(true);
    source.Play();
  } else {
    source.PlayOneShot(*clip);
  }
  return &source;
}

SoundElement* SoundManager::NewElement(std::string_view soundName, const std::string& poolKey) {
  SoundElement* element = nullptr;
  if (pfSoundElement) {
    // New elements start out under the manager's own transform; a spatial play moves them later.
    element = platform::InstantiateComponent(*pfSoundElement, &transform());
  } else {
    // No template on the hub: the same element built here.
    element = AddChildObject<SoundElement>();
    if (element && !element->audioSource) {
      auto* source = element->gameObject().AddComponent<platform::AudioSource>();
      // Keeps the source quiet until _PlayEffect starts it.
      source->playOnAwake = false;
      element->audioSource = source;
    }
  }
  if (!element) return nullptr;
  element->gameObject().SetName("AudioSourceEffects-" + std::string(soundName));
  // The manager may be gone first (the run ends): hold it weakly. Another element may own the key by then.
  element->onDestroyAction = [manager = platform::Ref<SoundManager>(this), poolKey, element] {
    if (!manager) return;
    auto& pool = manager->_effects;
    // The captured element is compared by address, never dereferenced. An entry that now holds a
    // different live element is left in place.
    if (auto it = pool.find(poolKey); it != pool.end() && (!it->second || it->second.get() == element)) pool.erase(it);
  };
  _effects[poolKey] = element;
  return element;
}

SoundElement* SoundManager::FindEffect(std::string_view poolKey) const {
  const auto it = _effects.find(poolKey);
  // Null covers both an unknown key and an entry whose element has been destroyed.
  return it == _effects.end() ? nullptr : it->second.get();
}

void SoundManager::ClearDestroyedEffectObjects() {
  // Copies survivors into a new map, which avoids erasing while iterating. An element that lost
  // its audio source is dropped too, so the next play of its key builds a fresh one.
  std::map<std::string, platform::Ref<SoundElement>, std::less<>> live;
  for (const auto& [key, element] : _effects)
    if (element && element->audioSource) live.emplace(key, element);
  _effects = std::move(live);
}

void SoundManager::PauseEffect(std::string_view soundName) {
  const auto it = _effects.find(soundName);
  // A key that was never pooled is ignored without a log; the error below is for a pooled element
  // that is gone or not looping.
  if (it == _effects.end()) return;
  SoundElement* element = it->second.get();
  if (element && element->audioSource && element->audioSource->loop())
    element->audioSource->Pause();
  else
    platform::Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + std::string(soundName));
}

void SoundManager::UnPauseEffect(std::string_view soundName) {
  const auto it = _effects.find(soundName);
  if (it == _effects.end()) return;
  SoundElement* element = it->second.get();
  if (element && element->audioSource && element->audioSource->loop())
    element->audioSource->UnPause();
  else
    platform::Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + std::string(soundName));
}

void SoundManager::StopEffect(std::string_view soundName) {
  // An unknown key is logged by the getter. Stopping leaves the element pooled with its time
  // limit, so a replay inside the delta is still ignored.
  if (auto source = GetEffectAudioSource(soundName)) source->Stop();
}

platform::Ref<platform::AudioSource> SoundManager::GetEffectAudioSource(std::string_view soundName) {
  const SoundElement* element = FindEffect(soundName);
  if (!element || !element->audioSource) {
    platform::Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND " + std::string(soundName));
    return nullptr;
  }
  return element->audioSource;
}

std::shared_ptr<platform::AudioClip> SoundManager::GetEffectAudioClip(std::string_view soundName) const {
  const auto* clip = _rc ? FindClip(_rc->effects, soundName) : nullptr;
  return clip ? *clip : nullptr;
}

std::shared_ptr<platform::AudioClip> SoundManager::GetMusicAudioClip(std::string_view soundName) const {
  const auto* clip = _rc ? FindClip(_rc->musics, soundName) : nullptr;
  return clip ? *clip : nullptr;
}

bool SoundManager::CanEffects() const {
  const QVConfig* config = HubConfig();
  // The config is the game's switch and the rest are the player's; a volume of zero counts as off,
  // so no source is created or started for it.
  return config && config->SoundEffect && AreEffectsEnabled() && GetEffectsVolume() > 0.0f;
}

bool SoundManager::AreEffectsEnabled() const {
  const QVDataManager* data = Sibling<QVDataManager>();
  return data && data->GetSoundEffect();
}

float SoundManager::GetEffectsVolume() const {
  const QVDataManager* data = Sibling<QVDataManager>();
  // Zero without a data manager, which also makes CanEffects false.
  return data ? data->GetSoundEffectVolume() : 0.0f;
}

void SoundManager::EnableEffects(bool enable) {
  if (QVDataManager* data = Sibling<QVDataManager>()) data->SetSoundEffect(enable);
}

void SoundManager::ToggleEffects() {
  if (QVDataManager* data = Sibling<QVDataManager>()) data->ToggleSoundEffect();
}

void SoundManager::SetEffectsVolume(float volume) {
  if (QVDataManager* data = Sibling<QVDataManager>()) data->SetSoundEffectVolume(volume);
}

void SoundManager::PlayMusic(std::string_view musicName, float volume) {
  if (!CanMusic()) return;
  // Built once, after the CanMusic check, so a game with music off doesn't create it.
  if (!_audioSourceMusics) {
    auto* source = AddChildObject<platform::AudioSource>("AudioSourceMusics");
    source->playOnAwake = false;
    source->SetLoop(true);
    _audioSourceMusics = source;
  }
  const auto* clip = _rc ? FindClip(_rc->musics, musicName) : nullptr;
  // An unknown name returns before the source is touched, so the track already loaded carries on.
  if (!clip) {
    platform::Log::Error("[SOUNDMANAGER] MUSIC NOT FOUND " + std::string(musicName));
    return;
  }
  // There is one music source, so a new track replaces the current one instead of mixing with it.
  _audioSourceMusics->SetClip(*clip);
  _audioSourceMusics->SetVolume(volume);
  _audioSourceMusics->Play();
}

void SoundManager::PauseMusic() {
  if (_audioSourceMusics) _audioSourceMusics->Pause();
}

void SoundManager::UnPauseMusic() {
  // Resuming passes the full check again, so a pause can't be undone while music is switched off;
  // pausing needs no such check.
  if (_audioSourceMusics && CanMusic()) _audioSourceMusics->UnPause();
}

void SoundManager::StopMusic() {
  // Clears the clip but keeps the source for the next PlayMusic; an UnPauseMusic after this has no
  // track to resume.
  if (_audioSourceMusics) _audioSourceMusics->SetClip(nullptr);
}

void SoundManager::CheckStartStopMusic() {
  if (!_audioSourceMusics) return;
  // Pauses instead of stopping, so switching music back on resumes the track where it was. Does
  // nothing before the first PlayMusic has built the source.
  if (IsMusicEnabled())
    _audioSourceMusics->UnPause();
  else
    _audioSourceMusics->Pause();
}

bool SoundManager::CanMusic() const {
  const QVConfig* config = HubConfig();
  return config && config->SoundMusic && IsMusicEnabled() && GetMusicVolume() > 0.0f;
}

bool SoundManager::IsMusicEnabled() const {
  const QVDataManager* data = Sibling<QVDataManager>();
  return data && data->GetSoundMusic();
}

float SoundManager::GetMusicVolume() const {
  const QVDataManager* data = Sibling<QVDataManager>();
  return data ? data->GetSoundMusicVolume() : 0.0f;
}

void SoundManager::EnableMusic(bool enable) {
  // Stores the setting without touching the source; CheckStartStopMusic brings playback into line
  // with it.
  if (QVDataManager* data = Sibling<QVDataManager>()) data->SetSoundMusic(enable);
}

void SoundManager::ToggleMusic() {
  // The new setting must be stored first, because CheckStartStopMusic reads it back to choose
  // between pause and resume.
  if (QVDataManager* data = Sibling<QVDataManager>()) data->SetSoundMusic(!IsMusicEnabled());
  CheckStartStopMusic();
}

void SoundManager::SetMusicVolume(float volume) {
  if (QVDataManager* data = Sibling<QVDataManager>()) data->SetSoundMusicVolume(volume);
  // Applied at once to the current source as well, so a change is heard without restarting the
  // track.
  if (_audioSourceMusics) _audioSourceMusics->SetVolume(volume);
}

}  // namespace Qorvin::Tessarel
