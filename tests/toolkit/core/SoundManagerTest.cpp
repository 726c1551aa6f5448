// Sound: the three-way gate, the per-key throttle on game time, the pool, and the music source.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Time.h"
#include "tests/toolkit/core/ToolkitTestSupport.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/SoundManager.h"
#include "toolkit/core/SoundResourcesManager.h"

namespace Qorvin::Tessarel {
namespace {

using platform::AudioSource;
using platform::LogLevel;
using platform::Ref;

// Starts a hub with its managers, and the tests then steer sound through three inputs: the config
// switch, the stored setting and the stored volume. What happened is read from the audio sources,
// the silent backend's history and the error log. Effects are throttled on game time, so tests
// move the clock with `Advance` between plays. The member pointers belong to the hub made in the
// constructor, and a test that restarts the engine must take new ones.
class SoundManagerTest : public test::ToolkitTest {
 protected:
  SoundManagerTest() {
    QVManager& hub = StartHub();
    sound = hub.soundManager.get();
    data = hub.dataManager.get();
    config = hub.qvConfig.get();
    Frames(1);
    log.Clear();
  }

  platform::SilentAudioBackend& Backend() {
    // Casting to a reference throws if another backend is in use, so a wrong set-up stops the test
    // here.
    return dynamic_cast<platform::SilentAudioBackend&>(platform::GetAudioBackend());
  }
  // Looks at direct children of the sound manager, so a sound placed under another parent is not
  // counted.
  std::vector<platform::GameObject*> EffectObjects() const {
    std::vector<platform::GameObject*> out;
    for (const auto& child : sound->gameObject().children())
      if (child->name().rfind("AudioSourceEffects-", 0) == 0) out.push_back(child.get());
    return out;
  }
  void Advance(double seconds) {
    // Moves in steps of at most 0.1 s: 0.25 runs as 0.1, 0.1 and 0.05. The small bound keeps a
    // rounding remainder from adding one more tiny step.
    for (; seconds > 1e-9; seconds -= 0.1) engine->Step(seconds < 0.1 ? seconds : 0.1);
  }
  std::vector<std::string> Errors() const { return log.texts(LogLevel::Error); }

  SoundManager* sound = nullptr;
  QVDataManager* data = nullptr;
  QVConfig* config = nullptr;
};

// The two folders are separate name spaces: "theme" is known as music and unknown as an effect.
TEST_F(SoundManagerTest, ClipsComeFromTheTwoFolders) {
  auto* clips = sound->GetComponentInChildren<SoundResourcesManager>();
  ASSERT_TRUE(clips);
  EXPECT_EQ(clips->gameObject().name(), "SoundResourcesManager");
  EXPECT_EQ(clips->effects.size(), 2u);
  EXPECT_EQ(clips->musics.size(), 1u);
  EXPECT_TRUE(sound->GetEffectAudioClip("hit"));
  EXPECT_FALSE(sound->GetEffectAudioClip("theme"));
  EXPECT_TRUE(sound->GetMusicAudioClip("theme"));
}

// Brackets the default hold between 0.01 s, when a repeat is refused, and 0.035 s (0.01 + 0.025),
// when it plays again.
TEST_F(SoundManagerTest, SameEffectAndKeyIsThrottled) {
  EXPECT_TRUE(sound->PlayEffect("hit"));
  Advance(0.01);
  EXPECT_FALSE(sound->PlayEffect("hit"));
  Advance(0.025);
  const Ref<AudioSource> again = sound->PlayEffect("hit");
  ASSERT_TRUE(again);
  EXPECT_EQ(EffectObjects().size(), 1u);  // the same pooled source

  // Other keys have their own throttle and their own source, under the same object name.
  EXPECT_TRUE(sound->PlayEffect("hit", 1.0f, "a"));
  EXPECT_TRUE(sound->PlayEffect("hit", 1.0f, "b"));
  // No time has passed since "a" first played. The refusal shows that each key is held by its own
  // last play.
  EXPECT_FALSE(sound->PlayEffect("hit", 1.0f, "a"));
  const auto objects = EffectObjects();
  // One source for the bare name and one each for "a" and "b". The key does not appear in the
  // object name, so names alone cannot tell them apart.
  ASSERT_EQ(objects.size(), 3u);
  for (auto* o : objects) EXPECT_EQ(o->name(), "AudioSourceEffects-hit");

  // A longer delta holds longer; a throttled call does not extend it.
  EXPECT_TRUE(sound->PlayEffect("step", 1.0f, "", 0.5f));
  Advance(0.3);
  // At 0.3 s the call is refused although it passes no delta itself: the 0.5 s given by the
  // earlier play still holds. At 0.55 s it plays.
  EXPECT_FALSE(sound->PlayEffect("step"));
  Advance(0.25);
  EXPECT_TRUE(sound->PlayEffect("step"));
}

TEST_F(SoundManagerTest, FrozenGameTimeKeepsTheThrottleClosed) {
  EXPECT_TRUE(sound->PlayEffect("hit"));
  // With a scale of 0 a full second of steps adds no game time, so effects do not repeat while the
  // game is frozen.
  platform::Time::SetTimeScale(0.0f);
  Advance(1.0);
  EXPECT_FALSE(sound->PlayEffect("hit"));
  // After the scale is back, 0.05 s is enough, since the frozen second neither shortened nor
  // lengthened the hold.
  platform::Time::SetTimeScale(1.0f);
  Advance(0.05);
  EXPECT_TRUE(sound->PlayEffect("hit"));
}

// All three conditions must hold at once. Each failing row breaks one of them, and the last row
// shows that a volume above 0 need not be full.
TEST_F(SoundManagerTest, EffectsNeedSwitchSettingAndVolume) {
  struct Case {
    bool config, stored;
    float volume;
    bool plays;
  };
  const Case table[] = {
      {true, true, 1.0f, true},  {false, true, 1.0f, false}, {true, false, 1.0f, false},
      {true, true, 0.0f, false}, {true, true, 0.4f, true},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::string("config ") + (c.config ? "on" : "off") + ", stored " + (c.stored ? "on" : "off") +
                 ", volume " + std::to_string(c.volume));
    // Lets the previous row's hold run out. Otherwise a refusal could come from the throttle and
    // not from the gate under test.
    Advance(0.1);
    config->SoundEffect = c.config;
    data->SetSoundEffect(c.stored);
    data->SetSoundEffectVolume(c.volume);
    EXPECT_EQ(static_cast<bool>(sound->PlayEffect("hit")), c.plays);
    EXPECT_EQ(sound->CanEffects(), c.plays);
    EXPECT_FALSE(static_cast<bool>(sound->PlayEffect("nope")));
  }
  // Disabled sound is silent, even for names that are not loaded; only the enabled rows logged.
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"[SOUNDMANAGER] EFFECT NOT FOUND nope", "[SOUNDMANAGER] EFFECT NOT FOUND nope"}));
  data->SetSoundEffect(true);
  data->SetSoundEffectVolume(0.0f);
  // The switch is on again here, so it is the volume of 0 alone that makes effects count as
  // disabled.
  EXPECT_FALSE(sound->AreEffectsEnabled());
}

TEST_F(SoundManagerTest, PlayFormsSetVolumePitchLoopAndKey) {
  data->SetSoundEffectVolume(0.5f);
  Ref<AudioSource> shot = sound->PlayEffect("hit", 0.8f, 1.5f);
  ASSERT_TRUE(shot);
  // The stored volume scales the requested one: 0.5 × 0.8 = 0.4.
  EXPECT_FLOAT_EQ(shot->volume(), 0.4f);
  EXPECT_FLOAT_EQ(shot->pitch(), 1.5f);
  EXPECT_FALSE(shot->loop());
  ASSERT_FALSE(Backend().history().empty());
  EXPECT_TRUE(Backend().history().back().oneShot);

  // A string literal after volume and pitch is the key, never the loop flag.
  Ref<AudioSource> keyed = sound->PlayEffect("hit", 1.f, 1.f, "a");
  ASSERT_TRUE(keyed);
  // In C++ a string literal converts to bool in preference to `std::string`. Without a form that
  // takes the literal itself, this call would pick the loop overload and play forever.
  EXPECT_FALSE(keyed->loop());
  // Played with no time in between, yet not refused: the key gives it its own hold and its own
  // source.
  EXPECT_NE(keyed, shot);

  Ref<AudioSource> looped = sound->PlayEffect("step", 1.f, 1.f, true, "loop");
  ASSERT_TRUE(looped);
  EXPECT_TRUE(looped->loop());
  // A loop needs its clip set on the source, where it can be paused and resumed. Plain effects go
  // out as one-shots, as the history shows.
  EXPECT_EQ(looped->clip(), sound->GetEffectAudioClip("step"));
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_FALSE(Backend().history().back().oneShot);
}

// A source given a parent moves under it and is destroyed with it, so the pool must cope with
// entries that vanish.
TEST_F(SoundManagerTest, PlacedSoundsFollowTheirParentAndLeaveThePoolWithIt) {
  auto& guard = platform::GameObject::Create("Guard");
  Ref<AudioSource> placed = sound->PlayEffect("hit", 1.f, 1.f, &guard.transform(), 25.f);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->gameObject().parent(), &guard);
  EXPECT_EQ(placed->transform().localPosition(), platform::Vector3(0.f));
  EXPECT_EQ(placed->maxDistance(), 25.f);
  EXPECT_EQ(placed->spatialBlend(), 1.f);
  EXPECT_EQ(placed->rolloffMode(), platform::AudioRolloffMode::Custom);

  platform::Destroy(&guard);
  Frames(1);
  // The reference reads as empty once its object is gone, which lets the pool notice the loss.
  EXPECT_FALSE(placed);
  log.Clear();
  EXPECT_FALSE(sound->GetEffectAudioSource("hit"));  // gone from the pool with its object
  EXPECT_TRUE(sound->PlayEffect("hit"));             // a fresh source, flat again
  // The replacement must not inherit the 3D settings of the lost source, or an ordinary effect
  // would fade with distance.
  EXPECT_EQ(sound->GetEffectAudioSource("hit")->spatialBlend(), 0.f);
}

TEST_F(SoundManagerTest, EffectControlsFindOnlyTheBareName) {
  // Played under the key "a", so the calls below, which pass the name alone, do not reach it.
  sound->PlayEffect("hit", 1.f, 1.f, true, "a");
  sound->StopEffect("hit");
  // This lookup logs the second of the two expected errors. The first came from `StopEffect`, and
  // `PauseEffect` adds none.
  EXPECT_FALSE(sound->GetEffectAudioSource("hit"));
  sound->PauseEffect("hit");  // absent: nothing to say
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"[SOUNDMANAGER] EFFECT NOT FOUND hit", "[SOUNDMANAGER] EFFECT NOT FOUND hit"}));
  log.Clear();

  // A loop without a key can be reached by its name, so the whole pause, resume and stop sequence
  // works on it.
  Ref<AudioSource> loop = sound->PlayEffect("step", 1.f, 1.f, true);
  sound->PauseEffect("step");
  EXPECT_TRUE(loop->isPaused());
  sound->UnPauseEffect("step");
  EXPECT_TRUE(loop->isPlaying());
  sound->StopEffect("step");
  EXPECT_FALSE(loop->isPlaying());

  Advance(0.1);
  sound->PlayEffect("hit");
  // A one-shot exists but cannot be paused, so both calls are refused with an error that differs
  // from the one for an unknown name.
  sound->PauseEffect("hit");
  sound->UnPauseEffect("hit");
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING hit",
                                                "[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING hit"}));
}

// Follows one music source through a play, a volume change, an unknown name, a replay and a stop.
TEST_F(SoundManagerTest, MusicPlaysAtItsOwnVolumeOnOneLoopingSource) {
  data->SetSoundMusicVolume(0.3f);
  sound->PlayMusic("theme");
  Ref<AudioSource> music = sound->GetMusicAudiosource();
  ASSERT_TRUE(music);
  EXPECT_EQ(music->gameObject().name(), "AudioSourceMusics");
  EXPECT_EQ(music->gameObject().parent(), &sound->gameObject());
  // The stored 0.3 does not apply here: a play without a volume uses 0.5. The stored value decides
  // whether music may start, not how loud this call is.
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_TRUE(music->loop());
  EXPECT_TRUE(music->isPlaying());

  // Acts on the running source and on the stored value together.
  sound->SetMusicVolume(0.8f);
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_FLOAT_EQ(data->GetSoundMusicVolume(), 0.8f);

  sound->PlayMusic("nope");
  EXPECT_EQ(Errors(), std::vector<std::string>{"[SOUNDMANAGER] MUSIC NOT FOUND nope"});
  // An unknown name is reported before anything is touched, so the current music keeps its clip
  // and goes on.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip(), sound->GetMusicAudioClip("theme"));
  sound->PlayMusic("theme", 0.2f);
  // Replaying reuses the same source, so two tracks cannot overlap.
  EXPECT_EQ(sound->GetMusicAudiosource(), music);
  EXPECT_FLOAT_EQ(music->volume(), 0.2f);

  sound->StopMusic();
  // Stopping also takes the clip away, unlike a pause, so there is nothing left to resume.
  EXPECT_FALSE(music->clip());
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundManagerTest, MusicNeedsSwitchSettingAndVolume) {
  struct Case {
    bool config, stored;
    float volume;
    bool plays;
  };
  const Case table[] = {
      {false, true, 1.f, false}, {true, false, 1.f, false}, {true, true, 0.f, false}, {true, true, 1.f, true}};
  for (const Case& c : table) {
    // A new hub per row means that music started by an earlier row cannot be mistaken for this
    // one's. The fixture's pointers are not used from here on.
    RestartEngine();
    platform::PlayerPrefs::store().DeleteAll();
    QVManager& hub = StartHub();
    hub.qvConfig->SoundMusic = c.config;
    hub.dataManager->SetSoundMusic(c.stored);
    hub.dataManager->SetSoundMusicVolume(c.volume);
    hub.soundManager->PlayMusic("theme");
    Ref<AudioSource> music = hub.soundManager->GetMusicAudiosource();
    // Accepts both forms of refusal, no source at all or one that is silent. The order of the test
    // keeps an empty reference from being read.
    EXPECT_EQ(music && music->isPlaying(), c.plays);
    EXPECT_EQ(hub.soundManager->CanMusic(), c.plays);
  }
}

TEST_F(SoundManagerTest, MusicAroundAnAdAndTheToggles) {
  sound->PlayMusic("theme");
  Ref<AudioSource> music = sound->GetMusicAudiosource();

  sound->PauseMusic();
  EXPECT_TRUE(music->isPaused());
  sound->UnPauseMusic();
  EXPECT_TRUE(music->isPlaying());

  // Switched off during the ad: it stays paused at the close.
  sound->PauseMusic();
  data->SetSoundMusic(false);
  sound->UnPauseMusic();
  EXPECT_TRUE(music->isPaused());
  data->SetSoundMusic(true);
  sound->UnPauseMusic();
  EXPECT_TRUE(music->isPlaying());

  // EnableMusic only stores; ToggleMusic acts.
  sound->EnableMusic(false);
  // The setting is off while the music still plays, so after this call the two disagree until
  // something acts on them.
  EXPECT_FALSE(data->GetSoundMusic());
  EXPECT_TRUE(music->isPlaying());
  // Flips the stored value and not the playing state: off becomes on, and the music simply
  // continues. The next toggle turns it off and pauses.
  sound->ToggleMusic();
  EXPECT_TRUE(data->GetSoundMusic());
  EXPECT_TRUE(music->isPlaying());
  sound->ToggleMusic();
  EXPECT_FALSE(data->GetSoundMusic());
  EXPECT_TRUE(music->isPaused());

  // At volume 0 the music may not start, yet the setting alone resumes a source that exists.
  sound->SetMusicVolume(0.f);
  sound->ToggleMusic();
  EXPECT_FALSE(sound->CanMusic());
  // The setting ignores the volume, unlike `AreEffectsEnabled`, which is false at volume 0.
  EXPECT_TRUE(sound->IsMusicEnabled());
  EXPECT_TRUE(music->isPlaying());
}

// At volume 0 effects already read as disabled. A toggle based on that reading would switch them
// on, so it must flip the stored setting.
TEST_F(SoundManagerTest, EffectToggleSwitchesOffEvenAtVolumeZero) {
  sound->SetEffectsVolume(0.f);
  EXPECT_FALSE(sound->AreEffectsEnabled());
  sound->ToggleEffects();
  // The fallback of -1 tells a stored 0 apart from a key that was not written.
  EXPECT_EQ(ADataManager::GetInt("SOUNDEFFECT", -1), 0);
  sound->EnableEffects(true);
  sound->SetEffectsVolume(0.7f);
  EXPECT_TRUE(sound->AreEffectsEnabled());
  EXPECT_FLOAT_EQ(sound->GetEffectsVolume(), 0.7f);
  sound->ToggleEffects();
  EXPECT_FALSE(sound->AreEffectsEnabled());
}

TEST_F(SoundManagerTest, AddChildObjectNamesTheChild) {
  auto* named = sound->AddChildObject<SoundElement>("Named");
  auto* unnamed = sound->AddChildObject<SoundElement>();
  EXPECT_EQ(named->gameObject().name(), "Named");
  // Without a name the child takes its component's class name.
  EXPECT_EQ(unnamed->gameObject().name(), "SoundElement");
  EXPECT_EQ(unnamed->gameObject().parent(), &sound->gameObject());
}

}  // namespace
}  // namespace Qorvin::Tessarel
