/*
 * Checks that haptic plays and link requests are kept in memory and also written to the event
 * journal. The tests call the static recorders Haptics and UrlOpener, then compare their in-memory
 * lists with the JSON lines read back through EventJournal. The recorders keep their state between
 * tests, so the fixture clears it and gives the journal a fresh directory before each test body
 * runs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/device/EventJournal.h"
#include "platform/device/Haptics.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

class HapticsAndLinksTest : public ::testing::Test {
 protected:
  // The member dir is constructed before this body runs, so its path already exists when it
  // becomes the persistent data path. Launching is turned off so that accepted links are recorded
  // without starting another program.
  HapticsAndLinksTest() {
    Log::SetConsole(false);
    Application::SetPersistentDataPath(dir.str());
    Haptics::ClearRecord();
    UrlOpener::ClearRecord();
    UrlOpener::SetLaunchEnabled(false);
  }
  test::TempDir dir;
};

TEST_F(HapticsAndLinksTest, HapticsAreRecordedAndJournaledInOrder) {
  Haptics::PlayPreset(HapticPreset::LightImpact);
  Haptics::PlayConstant(0.5f, 0.25f, 0.2f);
  Haptics::PlayPreset(HapticPreset::SoftImpact);
  const auto played = Haptics::played();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_FALSE(played[0].constant);
  EXPECT_EQ(played[0].preset, HapticPreset::LightImpact);
  EXPECT_TRUE(played[1].constant);
  EXPECT_FLOAT_EQ(played[1].amplitude, 0.5f);
  EXPECT_FLOAT_EQ(played[1].frequency, 0.25f);
  EXPECT_FLOAT_EQ(played[1].duration, 0.2f);
  EXPECT_EQ(played[2].preset, HapticPreset::SoftImpact);

  const auto lines = EventJournal::ReadLines();
  ASSERT_EQ(lines.size(), 3u);
  const auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["sdk"], "haptics");
  EXPECT_EQ(first["preset"], "LightImpact");
  // 0.5 has an exact binary form, so the float survives the trip through JSON and can be compared
  // as a double.
  EXPECT_DOUBLE_EQ(nlohmann::json::parse(lines[1])["amplitude"].get<double>(), 0.5);
}

TEST_F(HapticsAndLinksTest, OnlyWebLinksAreOpened) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.qorvin.stealth", true},
      {"http://example.org/privacy-policy", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"market://details?id=com.qorvin.stealth", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"--version", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlOpener::Open(c.url), c.accepted) << c.url;
  // Accepted links are kept exactly as given, in request order; the upper-case one is not
  // normalized.
  EXPECT_EQ(UrlOpener::opened(),
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.qorvin.stealth",
                                      "http://example.org/privacy-policy", "HTTPS://EXAMPLE.ORG"}));
  // Every request is journaled, refused or not; with launching off nothing was started.
  const auto lines = EventJournal::ReadLines();
  ASSERT_EQ(lines.size(), std::size(cases));
  // Index 3 is the market link, the first refused entry, so this lookup depends on the order of
  // the table.
  const auto refused = nlohmann::json::parse(lines[3]);
  EXPECT_EQ(refused["event"], "OpenURL");
  EXPECT_EQ(refused["accepted"], false);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["launched"], false);
}

TEST_F(HapticsAndLinksTest, MemoryKeepsOnlyTheNewestPlaysAndLinks) {
  // Ten plays more than the limit push out amplitudes 0 to 9, so the oldest one left is 10.
  const int total = static_cast<int>(Haptics::kMaxRecorded) + 10;
  for (int i = 0; i < total; ++i) {
    Haptics::PlayConstant(static_cast<float>(i), 0, 0);
    UrlOpener::Open("https://example.org/" + std::to_string(i));
  }
  const auto played = Haptics::played();
  ASSERT_EQ(played.size(), Haptics::kMaxRecorded);
  EXPECT_FLOAT_EQ(played.front().amplitude, 10.0f);
  EXPECT_FLOAT_EQ(played.back().amplitude, static_cast<float>(total - 1));
  const auto opened = UrlOpener::opened();
  ASSERT_EQ(opened.size(), UrlOpener::kMaxRecorded);
  // The subtraction is unsigned, so total must not be smaller than the link limit or the index
  // would wrap.
  EXPECT_EQ(opened.front(), "https://example.org/" + std::to_string(total - UrlOpener::kMaxRecorded));
  EXPECT_EQ(opened.back(), "https://example.org/" + std::to_string(total - 1));
  // The limit applies to memory only: each pass adds one haptic line and one link line to the
  // journal.
  EXPECT_EQ(EventJournal::ReadLines().size(), 2u * total);
}

}  // namespace
}  // namespace platform
