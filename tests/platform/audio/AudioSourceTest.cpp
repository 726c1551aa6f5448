/*
 * Drives AudioSource components frame by frame against the silent backend, which plays nothing
 * aloud but tracks voices, their settings and a history of starts. A test sets a source up, calls
 * Play or PlayOneShot, advances time with Frames and then reads the state from both the source and
 * the backend, matched by the source's id. Frames steps a sixtieth of a second by default, so the
 * expected times follow from frame counts and the two fixture clips' lengths. The backend is
 * shared by all sources and can be replaced through SetAudioBackend.
 */
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

class AudioSourceTest : public EngineTest {
 protected:
  AudioSourceTest() {
    RegisterAudioTypes();
    hit = Resources::Load<AudioClip>("audio/Sounds/Effects/hit");     // 0.25 s
    theme = Resources::Load<AudioClip>("audio/Sounds/Musics/theme");  // 1.5 s
  }
  // The cast to a reference throws std::bad_cast if the installed backend is no
  // SilentAudioBackend, so a wrong setup fails at once. Backends derived from it still pass.
  SilentAudioBackend& Silent() { return dynamic_cast<SilentAudioBackend&>(GetAudioBackend()); }
  // Each call makes a new GameObject, so two sources in one test have separate voices. The
  // reference is good until that object is destroyed.
  AudioSource& Source(std::string name = "Source") {
    AudioSource* s = GameObject::Create(std::move(name)).AddComponent<AudioSource>();
    return *s;
  }
  std::shared_ptr<AudioClip> hit, theme;
};

TEST_F(AudioSourceTest, PlayRunsTheClipToItsEndOrLoops) {
  AudioSource& once = Source("Once");
  once.SetClip(hit);
  once.Play();
  EXPECT_TRUE(once.isPlaying());
  Frames(12);  // 0.2 s
  EXPECT_TRUE(once.isPlaying());
  EXPECT_NEAR(once.time(), 0.2f, 1e-4f);
  // 16 frames in all are about 0.267 s, just past the clip's 0.25 s.
  Frames(4);
  EXPECT_FALSE(once.isPlaying()) << "0.25 s of clip is over";

  AudioSource& looped = Source("Looped");
  looped.SetClip(hit);
  looped.SetLoop(true);
  looped.SetPitch(2.f);  // twice as fast: 0.125 s a round
  looped.Play();
  Frames(9);  // 0.15 s
  EXPECT_TRUE(looped.isPlaying());
  // 0.15 s at double pitch covers 0.3 s of clip; less one full round of 0.25 s, that leaves 0.05
  // s. time() is thus a position in the clip and not the time since Play.
  EXPECT_NEAR(looped.time(), 0.05f, 1e-3f);

  looped.Play();
  EXPECT_EQ(looped.time(), 0.f) << "Play starts over";
}

TEST_F(AudioSourceTest, AudioRunsInRealTime) {
  AudioSource& s = Source();
  s.SetClip(hit);
  s.Play();
  Time::SetTimeScale(0.f);
  // 20 frames are about 0.33 s of real time, enough to end the 0.25 s clip although the time scale
  // is zero.
  Frames(20);
  EXPECT_FALSE(s.isPlaying()) << "a frozen game does not freeze its sounds";
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsEveryVoice) {
  AudioSource& s = Source("Effects");
  s.SetVolume(0.8f);
  s.SetClip(theme);
  s.Play();
  s.PlayOneShot(hit);
  Frames(6);  // 0.1 s
  s.PlayOneShot(hit, 0.5f);
  // One main voice for the theme plus two one-shots of the same clip: a second one-shot does not
  // replace the first.
  EXPECT_EQ(Silent().voiceCount(s.id()), 3);
  // After 16 frames the first one-shot has had 0.267 s of its 0.25 s, the second just 0.167 s.
  Frames(10);  // the first one-shot ended, the second not yet
  EXPECT_EQ(Silent().voiceCount(s.id()), 2);

  // The history lists starts, not live voices: it still has three entries although one voice has
  // ended.
  const auto& h = Silent().history();
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[0].clip, "theme");
  EXPECT_FALSE(h[0].oneShot);
  EXPECT_EQ(h[2].clip, "hit");
  EXPECT_TRUE(h[2].oneShot);
  EXPECT_EQ(h[2].volumeScale, 0.5f);
  // The one-shot's scale and the source's volume reach the backend as separate values, 0.5 and
  // 0.8, and not multiplied to 0.4.
  EXPECT_FLOAT_EQ(h[2].settings.volume, 0.8f);

  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(Silent().voiceCount(s.id()), 0);

  s.PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains("PlayOneShot was called with a null AudioClip."));
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceAndOnlyAPausedSourceResumes) {
  AudioSource& s = Source();
  s.SetClip(theme);
  s.Play();
  s.PlayOneShot(hit);
  Frames(6);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  // Taken after Pause, so the exact comparison below holds only if the position stops moving.
  const float at = s.time();
  // A full second, far more than the one-shot's remaining 0.15 s: it would be gone if it had kept
  // running.
  Frames(60);
  EXPECT_EQ(s.time(), at);
  EXPECT_EQ(Silent().voiceCount(s.id()), 2) << "the one-shot waits too";
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  Frames(6);
  EXPECT_NEAR(s.time(), at + 0.1f, 1e-3f);

  s.Stop();
  // Stop clears the paused state as well, so there is nothing left for UnPause to resume.
  s.UnPause();
  EXPECT_FALSE(s.isPlaying()) << "a stopped source stays stopped";
}

TEST_F(AudioSourceTest, ChangingTheClipSilencesTheMainVoiceOnly) {
  AudioSource& s = Source();
  s.SetClip(theme);
  s.Play();
  s.SetClip(theme);
  EXPECT_TRUE(s.isPlaying()) << "the same clip plays on";
  s.PlayOneShot(hit);
  // A null clip is allowed. It ends the main voice and leaves one-shots alone, since those carry
  // their own clip.
  s.SetClip(nullptr);
  EXPECT_EQ(Silent().voiceCount(s.id()), 1) << "the one-shot plays on";
  // Long enough for the remaining one-shot to finish as well.
  Frames(20);
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_FALSE(s.isPlaying()) << "no clip, nothing to play";
}

TEST_F(AudioSourceTest, SettingsReachWhatPlaysAndClamp) {
  AudioSource& s = Source();
  s.SetClip(theme);
  s.Play();
  s.SetVolume(1.7f);
  // Out-of-range values are clamped, not refused: 1.7 becomes 1 and -9 becomes -3. Negative pitch
  // within the range is kept.
  s.SetPitch(-9.f);
  EXPECT_EQ(s.volume(), 1.f);
  EXPECT_EQ(s.pitch(), -3.f);
  // No frame has run since the setters, so the voice that was already playing must get the new
  // values without waiting for one.
  const auto* playing = Silent().Find(s.id());
  ASSERT_NE(playing, nullptr);
  EXPECT_EQ(playing->settings.volume, 1.f);
  s.SetMute(true);
  EXPECT_TRUE(Silent().Find(s.id())->settings.mute);
}

TEST_F(AudioSourceTest, PlacedSoundsFollowTheirObjectAndTheListener) {
  GameObject& ears = GameObject::Create("Camera");
  ears.AddComponent<AudioListener>();
  ears.transform().SetPosition({0.f, 10.f, -5.f});
  GameObject& parent = GameObject::Create("Guard");
  AudioSource& s = Source("Siren");
  s.transform().SetParent(&parent.transform(), false);
  s.SetSpatialBlend(1.f);
  s.SetMaxDistance(10.f);
  s.SetRolloffMode(AudioRolloffMode::Custom);
  s.SetClip(theme);
  s.SetLoop(true);
  s.Play();
  // The parent moves after Play, so the backend can learn the new place only from the frame that
  // follows. The source sits at its parent's origin and thus ends up at (3, 0, 4) itself.
  parent.transform().SetPosition({3.f, 0.f, 4.f});
  Frames(1);
  const auto* v = Silent().Find(s.id());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->settings.position, Vector3(3.f, 0.f, 4.f));
  EXPECT_EQ(v->settings.spatialBlend, 1.f);
  EXPECT_EQ(v->settings.maxDistance, 10.f);
  EXPECT_EQ(v->settings.rolloffMode, AudioRolloffMode::Custom);
  EXPECT_EQ(Silent().listenerPosition(), Vector3(0.f, 10.f, -5.f));
}

TEST_F(AudioSourceTest, InactiveSourcesDoNotPlayAndDeactivationStops) {
  AudioSource& s = Source();
  s.SetClip(theme);
  s.Play();
  // Deactivation ends the voice at once, with no frame in between. A later Play on the inactive
  // object is refused with a log message.
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, TemplatesSetTheSourceAndPlayOnAwakePlays) {
  // The template goes through the same limits as the setters: spatialBlend 2 arrives as 1. The
  // number 2 for rolloffMode selects Custom, and playOnAwake is left out to show that it is on by
  // default.
  GameObject* o = engine->InstantiateJson(R"({"name": "Music", "components": [{"type": "AudioSource",
      "clip": "audio/Sounds/Musics/theme", "volume": 0.5, "loop": true, "spatialBlend": 2, "rolloffMode": 2}]})",
                                          "test");
  ASSERT_NE(o, nullptr);
  AudioSource* s = o->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  // Compares shared pointers, so the template must get the very clip instance the fixture loaded
  // and not a second copy.
  EXPECT_EQ(s->clip(), theme);
  EXPECT_EQ(s->volume(), 0.5f);
  EXPECT_TRUE(s->loop());
  EXPECT_EQ(s->spatialBlend(), 1.f);
  EXPECT_EQ(s->rolloffMode(), AudioRolloffMode::Custom);
  EXPECT_TRUE(s->isPlaying()) << "playOnAwake";

  GameObject* quiet = engine->InstantiateJson(
      R"({"name": "Quiet", "components": [{"type": "AudioSource", "clip": "audio/Sounds/Effects/hit",
          "playOnAwake": false}]})",
      "test");
  ASSERT_NE(quiet, nullptr);
  EXPECT_FALSE(quiet->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourcesLeaveTheBackend) {
  AudioSource& s = Source();
  s.SetClip(theme);
  s.Play();
  // Copied beforehand because the source is gone after the next frame and can no longer be asked
  // for its id.
  const AudioSourceId id = s.id();
  engine->Destroy(&s.gameObject());
  EXPECT_NE(Silent().Find(id), nullptr) << "until the end of the frame";
  Frames(1);
  EXPECT_EQ(Silent().Find(id), nullptr);
}

// A backend of the front end's kind: here it only counts what it is asked.
class CountingBackend : public SilentAudioBackend {
 public:
  // The count stays with the test, since ownership of the backend passes to SetAudioBackend.
  explicit CountingBackend(int& plays) : _plays(plays) {}
  void Play(AudioSourceId source, const std::shared_ptr<AudioClip>& clip, const AudioVoiceSettings& s) override {
    ++_plays;
    // Passing the call on keeps the voice bookkeeping going; without it isPlaying() would have no
    // voice to report.
    SilentAudioBackend::Play(source, clip, s);
  }

 private:
  int& _plays;
};

TEST_F(AudioSourceTest, AnInstalledBackendTakesOver) {
  int plays = 0;
  SetAudioBackend(std::make_unique<CountingBackend>(plays));
  AudioSource& s = Source();
  s.SetClip(hit);
  s.Play();
  EXPECT_EQ(plays, 1);
  EXPECT_TRUE(s.isPlaying());
}

}  // namespace
}  // namespace platform::test
