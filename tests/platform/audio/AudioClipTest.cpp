/*
 * Checks what an AudioClip reports about itself, whether it comes from a fixture file, a folder
 * load or code. The fixture registers the audio types in its constructor, so that is done before a
 * test body asks Resources for a clip. Loads that fail give a null pointer, and the captured log
 * holds the reason.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/engine/Resources.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

class AudioClipTest : public EngineTest {
 protected:
  AudioClipTest() { RegisterAudioTypes(); }
};

TEST_F(AudioClipTest, ReadsLengthAndFormatFromTheFiles) {
  struct Case {
    const char* path;
    AudioClip::Format format;
    float length;
    int channels, frequency;
  };
  const Case cases[] = {
      {"audio/Sounds/Effects/hit", AudioClip::Format::Wav, 0.25f, 1, 8000},
      {"audio/Sounds/Effects/stereo", AudioClip::Format::Wav, 0.5f, 2, 4000},
      {"audio/Sounds/Musics/theme", AudioClip::Format::Ogg, 1.5f, 2, 22050},   // Vorbis
      {"audio/Sounds/Effects/voice", AudioClip::Format::Ogg, 0.5f, 1, 48000},  // Opus, less its pre-skip
  };
  for (const auto& c : cases) {
    auto clip = Resources::Load<AudioClip>(c.path);
    ASSERT_NE(clip, nullptr) << c.path;
    EXPECT_EQ(clip->format(), c.format) << c.path;
    EXPECT_TRUE(clip->lengthKnown()) << c.path;
    EXPECT_FLOAT_EQ(clip->length(), c.length) << c.path;
    EXPECT_EQ(clip->channels(), c.channels) << c.path;
    EXPECT_EQ(clip->frequency(), c.frequency) << c.path;
    EXPECT_FALSE(clip->file().empty());
  }
}

TEST_F(AudioClipTest, FoldersLoadByClipName) {
  std::vector<std::string> names;
  for (const auto& [name, clip] : Resources::LoadAll<AudioClip>("audio/Sounds/Effects")) names.push_back(name);
  // Keys are bare clip names without folder or extension, and the comparison also pins their
  // alphabetical order.
  EXPECT_EQ(names, (std::vector<std::string>{"hit", "stereo", "voice"}));
}

TEST_F(AudioClipTest, FilesThatAreNoSoundLoadEmptyWithAnError) {
  EXPECT_EQ(Resources::Load<AudioClip>("audio/Bad/text"), nullptr);
  // Checked before the next failing load, so the message can come from the text file alone.
  EXPECT_TRUE(log.Contains("could not be loaded as AudioClip"));
  EXPECT_EQ(Resources::Load<AudioClip>("audio/Sounds/Effects/none"), nullptr);
  EXPECT_EQ(AudioClip::FromFile(FixturesDir() + "/ui/Sprites/Check.png"), nullptr);
}

TEST_F(AudioClipTest, ClipsMadeInCode) {
  auto clip = AudioClip::Create(22050, 1, 44100);
  // 22050 samples at 44100 a second make 0.5 s.
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->format(), AudioClip::Format::Generated);
  // Zero samples still give a clip object, but its length counts as unknown.
  EXPECT_FALSE(AudioClip::Create(0, 1, 44100)->lengthKnown());
}

}  // namespace
}  // namespace platform::test
