#pragma once
// Sound: short effects by name from a pool of reusable sources, each play throttled per effect and key on
// game time, and one looping music source. Effects play only while the config's SoundEffect switch, the stored
// effects setting and a non-zero stored volume all allow them; music likewise with SoundMusic.

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "toolkit/core/BaseManager.h"
#include "toolkit/core/SoundElement.h"

namespace Qorvin::Tessarel {

class SoundResourcesManager;

class SoundManager : public BaseManager {
 public:
  static constexpr float DEFAULT_DELTA = 0.03f;

  struct SoundEffectSetup {
    // The same effect and key is ignored for this long after a play.
    float delta = DEFAULT_DELTA;
    std::string key;
    // Times the stored effects volume.
    float volume = 1.0f;
    float pitch = 1.0f;
    // Loops the element's own clip instead of a one-shot.
    bool loop = false;
    // When given, the sound is placed in 3D under it (for the call only; not kept).
    platform::Transform* spacialParent = nullptr;
    float spacialMaxDistance = 10.0f;
  };

  // Template of one pooled effect source (an AudioSource and a SoundElement).
  platform::Ref<SoundElement> pfSoundElement;

  // The effect's source, or none (disabled, unknown or throttled). A loop flag must be a real bool, so a key
  // given as a string literal can never be taken for it.
  template <std::same_as<bool> Loop = bool>
  platform::Ref<platform::AudioSource> PlayEffect(std::string_view soundName, float volume, float pitch,
                                                  platform::Transform* spacialParent, float spacialMaxDistance,
                                                  Loop loop = false, std::string_view key = "",
                                                  float delta = DEFAULT_DELTA) {
    return _PlayEffect(soundName, Setup(volume, pitch, loop, key, delta, spacialParent, spacialMaxDistance));
  }
  platform::Ref<platform::AudioSource> PlayEffect(std::string_view soundName, float volume = 1.0f,
                                                  std::string_view key = "", float delta = DEFAULT_DELTA) {
    return _PlayEffect(soundName, Setup(volume, 1.0f, false, key, delta));
  }
  platform::Ref<platform::AudioSource> PlayEffect(std::string_view soundName, float volume, float pitch,
                                                  std::string_view key = "", float delta = DEFAULT_DELTA) {
    return _PlayEffect(soundName, Setup(volume, pitch, false, key, delta));
  }
  template <std::same_as<bool> Loop>
  platform::Ref<platform::AudioSource> PlayEffect(std::string_view soundName, float volume, float pitch, Loop loop,
                                                  std::string_view key = "", float delta = DEFAULT_DELTA) {
    return _PlayEffect(soundName, Setup(volume, pitch, loop, key, delta));
  }

  // By the bare effect name (an effect played with a key is not found this way).
  void PauseEffect(std::string_view soundName);
  void UnPauseEffect(std::string_view soundName);
  void StopEffect(std::string_view soundName);
  platform::Ref<platform::AudioSource> GetEffectAudioSource(std::string_view soundName);
  // The loaded clip of that name, or none.
  std::shared_ptr<platform::AudioClip> GetEffectAudioClip(std::string_view soundName) const;
  std::shared_ptr<platform::AudioClip> GetMusicAudioClip(std::string_view soundName) const;
  // Keeps only the pool entries whose source is still alive.
  void ClearDestroyedEffectObjects();

  bool CanEffects() const;
  // The stored effects flag, and the stored effects volume is not 0.
  bool AreEffectsEnabled() const;
  float GetEffectsVolume() const;
  void EnableEffects(bool enable);
  // Flips the stored effects flag.
  void ToggleEffects();
  void SetEffectsVolume(float volume);

  // Plays the music on the one looping source at volume (the stored music volume is not applied).
  void PlayMusic(std::string_view musicName, float volume = 0.5f);
  // Around full-screen ads.
  void PauseMusic();
  // Resumes only while music is allowed.
  void UnPauseMusic();
  // Takes the clip off the music source.
  void StopMusic();
  platform::Ref<platform::AudioSource> GetMusicAudiosource() const { return _audioSourceMusics; }
  // Resumes the music when the stored setting is on, pauses it otherwise.
  void CheckStartStopMusic();

  bool CanMusic() const;
  // The stored music flag alone.
  bool IsMusicEnabled() const;
  float GetMusicVolume() const;
  // Stores the flag and nothing else.
  void EnableMusic(bool enable);
  void ToggleMusic();
  void SetMusicVolume(float volume);

  // A new object under the manager named name (or the type's name) with a T on it.
  template <class T>
  T* AddChildObject(std::string_view name = "") {
    auto& child =
        platform::GameObject::Create(name.empty() ? platform::ComponentRegistry::NameOf(typeid(T)) : std::string(name));
    child.transform().SetParent(&transform(), false);
    return child.AddComponent<T>();
  }

  int ExecutionOrder() const override;
  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static SoundEffectSetup Setup(float volume, float pitch, bool loop, std::string_view key, float delta,
                                platform::Transform* spacialParent = nullptr, float spacialMaxDistance = 10.0f);
  platform::Ref<platform::AudioSource> _PlayEffect(std::string_view soundName, const SoundEffectSetup& setup);
  SoundElement* NewElement(std::string_view soundName, const std::string& poolKey);
  SoundElement* FindEffect(std::string_view poolKey) const;

  platform::Ref<platform::AudioSource> _audioSourceMusics;
  std::map<std::string, platform::Ref<SoundElement>, std::less<>> _effects;
  platform::Ref<SoundResourcesManager> _rc;
};

}  // namespace Qorvin::Tessarel
