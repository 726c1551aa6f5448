// The SDL2_mixer sound backend, on SDL's dummy sound driver (it plays into nothing, at the real pace).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/MixerAudioBackend.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

// Plays a short clip through MixerAudioBackend and checks voices, channels and playback times as a
// source is started, paused, looped, stopped and suspended. Each fixture test opens its own mixer.
// Two clocks matter: the dummy driver consumes sound in real time, while the backend is told of
// passing time through Tick, so tests that wait for sound to end must sleep and tick together. The
// last two tests open their own backend, one to see how a missing device is reported and one to
// follow a scene's source into the mixer.
class MixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before Open, as SDL looks at this variable when it starts its audio. The value
    // stays set for the rest of the process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    mixer = MixerAudioBackend::Open(error);
    ASSERT_NE(mixer, nullptr) << error;
    hit = AudioClip::FromFile(test::FixturesDir() + "/audio/Sounds/Effects/hit.wav");  // 0.25 s
    ASSERT_NE(hit, nullptr);
  }

  // Ticks on the real clock until the source stops playing or the bound runs out.
  bool PlaysOutWithin(AudioSourceId id, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (mixer->IsPlaying(id)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const auto now = std::chrono::steady_clock::now();
      // Passes the time really measured, since a sleep may last longer than the 10 ms asked for
      // and the backend's count would fall behind the sound.
      mixer->Tick(std::chrono::duration<float>(now - last).count());
      last = now;
      // Checked after the tick, so a voice that ends on the very tick that crosses the bound still
      // counts as too late.
      if (std::chrono::duration<double>(now - start).count() > seconds) return false;
    }
    return true;
  }

  std::unique_ptr<MixerAudioBackend> mixer;
  std::shared_ptr<AudioClip> hit;
  AudioVoiceSettings flat;
};

TEST_F(MixerAudioBackendTest, ClipPlaysToItsEndOnAChannel) {
  mixer->Play(1, hit, flat);
  EXPECT_TRUE(mixer->IsPlaying(1));
  EXPECT_EQ(mixer->channelsPlaying(), 1);
  EXPECT_TRUE(PlaysOutWithin(1, 5.0));
  EXPECT_EQ(mixer->channelsPlaying(), 0);
  EXPECT_FLOAT_EQ(mixer->PlaybackTime(1), 0.f);
}

TEST_F(MixerAudioBackendTest, PauseHoldsEveryVoiceAndStopEndsThem) {
  mixer->Play(1, hit, flat);
  // The one-shot takes a channel of its own under the same source id, so Pause and Stop have two
  // voices to deal with.
  mixer->PlayOneShot(1, hit, 0.5f, flat);
  EXPECT_EQ(mixer->channelsPlaying(), 2);
  mixer->Pause(1);
  EXPECT_FALSE(mixer->IsPlaying(1));
  EXPECT_TRUE(mixer->IsPaused(1));
  const float time = mixer->PlaybackTime(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // longer than the clip
  // The sleep would let an unpaused channel run out, and the tick would move an unpaused time
  // count; both have to hold still.
  mixer->Tick(0.4f);
  EXPECT_FLOAT_EQ(mixer->PlaybackTime(1), time);
  mixer->UnPause(1);
  EXPECT_TRUE(mixer->IsPlaying(1)) << "a paused channel keeps its place";
  mixer->Stop(1);
  EXPECT_FALSE(mixer->IsPlaying(1));
  EXPECT_FALSE(mixer->IsPaused(1));
  EXPECT_EQ(mixer->channelsPlaying(), 0);
}

TEST_F(MixerAudioBackendTest, NewMainClipReplacesTheOldOneButOneShotsPlayOn) {
  mixer->Play(1, hit, flat);
  mixer->PlayOneShot(1, hit, 1.f, flat);
  // Three starts leave two channels: this one takes the place of the first main clip, and the
  // one-shot keeps its own.
  mixer->Play(1, hit, flat);
  EXPECT_EQ(mixer->channelsPlaying(), 2);
  mixer->StopMain(1);
  EXPECT_EQ(mixer->channelsPlaying(), 1);
  // The one-shot alone keeps the source playing after its main clip has stopped.
  EXPECT_TRUE(mixer->IsPlaying(1));
  mixer->Release(1);
  EXPECT_EQ(mixer->channelsPlaying(), 0);
  EXPECT_FALSE(mixer->IsPlaying(1));
}

TEST_F(MixerAudioBackendTest, LoopingClipPlaysOnUntilTheLoopIsSwitchedOff) {
  AudioVoiceSettings looping = flat;
  looping.loop = true;
  mixer->Play(1, hit, looping);
  // This call is expected to use up its whole 0.8 s, a little over three rounds of the 0.25 s
  // clip.
  EXPECT_FALSE(PlaysOutWithin(1, 0.8)) << "still looping after three lengths";
  mixer->UpdateSettings(1, flat);
  EXPECT_TRUE(PlaysOutWithin(1, 5.0)) << "the current round ends it";
}

TEST_F(MixerAudioBackendTest, ClipWithoutSamplesIsSilenceOfItsLength) {
  auto made = AudioClip::Create(4000, 1, 8000);  // 0.5 s
  mixer->Play(2, made, flat);
  EXPECT_TRUE(mixer->IsPlaying(2));
  EXPECT_EQ(mixer->channelsPlaying(), 0);
  // No channel is involved, so ticks alone move this voice and no sleep is needed. Two ticks of
  // 0.3 s pass the 0.5 s length.
  mixer->Tick(0.3f);
  EXPECT_TRUE(mixer->IsPlaying(2));
  EXPECT_NEAR(mixer->PlaybackTime(2), 0.3f, 1e-5f);
  mixer->Tick(0.3f);
  EXPECT_FALSE(mixer->IsPlaying(2));
}

// Appends the lowest byte first, the order WAV files use: 8000 is 0x1F40 and in four bytes becomes
// 40 1F 00 00.
void PutLe(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A WAV whose header reads fine but whose samples are in a coding the mixer does not know (MPEG in RIFF).
std::string WriteUndecodableWav(const std::string& file) {
  std::string fmt;
  PutLe(fmt, 0x50, 2);  // coding
  PutLe(fmt, 1, 2);     // channels
  PutLe(fmt, 8000, 4);  // rate
  PutLe(fmt, 1000, 4);  // bytes per second
  PutLe(fmt, 1, 2);     // block
  PutLe(fmt, 8, 2);     // bits
  const std::string data(800, 'U');
  std::string wav = "RIFF";
  // The RIFF size counts everything after itself: 4 for WAVE, 8 + 16 for the format chunk and 8 +
  // 800 for the data, 836 in all.
  PutLe(wav, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4);
  wav += "WAVEfmt ";
  PutLe(wav, static_cast<uint32_t>(fmt.size()), 4);
  wav += fmt + "data";
  PutLe(wav, static_cast<uint32_t>(data.size()), 4);
  wav += data;
  // The unnamed stream closes at the end of this statement, so the file is complete before its
  // name is returned.
  std::ofstream(file, std::ios::binary) << wav;
  return file;
}

TEST_F(MixerAudioBackendTest, UndecodableFileIsWarnedAboutOnceAndPlaysAsSilence) {
  test::TempDir dir;
  auto clip = AudioClip::FromFile(WriteUndecodableWav(dir.str() + "/mpeg.wav"));
  ASSERT_NE(clip, nullptr);
  ASSERT_TRUE(clip->lengthKnown());
  // Starts after the clip is loaded, so only what the two Play calls log is counted.
  LogCapture log;
  mixer->Play(3, clip, flat);
  mixer->Play(3, clip, flat);
  EXPECT_EQ(mixer->channelsPlaying(), 0);
  EXPECT_TRUE(mixer->IsPlaying(3)) << "followed by its length like any voice";
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
}

TEST_F(MixerAudioBackendTest, SuspendedBackendLetsNoTimePass) {
  mixer->Play(1, hit, flat);
  mixer->SetSuspended(true);
  // One second is four times the clip's length and would end the voice if the tick were counted.
  mixer->Tick(1.f);
  EXPECT_FLOAT_EQ(mixer->PlaybackTime(1), 0.f);
  EXPECT_TRUE(mixer->IsPlaying(1));
  mixer->SetSuspended(false);
  EXPECT_TRUE(PlaysOutWithin(1, 5.0));
}

// Without a sound card ALSA prints a screenful of its own lines; they belong in our one "No sound" warning.
TEST(MixerAudioBackendOpenTest, MissingDeviceStaysOffStderr) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because the pointer from getenv may not survive the setenv below. The pointer itself is
  // still used later to tell an unset variable from an empty one.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  LogCapture log;
  ::testing::internal::CaptureStderr();
  std::string error;
  auto mixer = MixerAudioBackend::Open(error);
  // The capture ends and the variable is put back before the skip, which leaves the test at once.
  const std::string printed = ::testing::internal::GetCapturedStderr();
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  if (mixer) GTEST_SKIP() << "this machine has a sound device";
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(log.lines().empty()) << "the caller logs the failure, once";
}

class MixerInEngineTest : public test::EngineTest {};

TEST_F(MixerInEngineTest, SourcesOfTheSceneReachTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  RegisterAudioTypes();
  std::string error;
  auto mixer = MixerAudioBackend::Open(error);
  ASSERT_NE(mixer, nullptr) << error;
  // Taken before the move empties the unique_ptr; it is good only while the installed backend
  // lives.
  MixerAudioBackend* raw = mixer.get();
  SetAudioBackend(std::move(mixer));
  GameObject* o = engine->InstantiateJson(
      R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": "audio/Sounds/Effects/hit"}]})", "speaker");
  ASSERT_NE(o, nullptr);
  Frames(1);
  auto* source = o->GetComponent<AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(raw->channelsPlaying(), 1);
  // No frame runs between this and the check, so deactivating must silence the source at once.
  o->SetActive(false);
  EXPECT_EQ(raw->channelsPlaying(), 0);
}

}  // namespace
}  // namespace platform
