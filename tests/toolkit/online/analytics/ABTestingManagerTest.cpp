// A/B samples: the draw with an injected random value, the stored sample kept for good, the forced sample
// of debug builds, membership answers and the start-up log.

#include <gtest/gtest.h>

#include "platform/device/AppInfo.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/toolkit/online/analytics/AnalyticsTestHub.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/online/ABTestingManager.h"

namespace Qorvin::Tessarel::test {
namespace {

// The fixture fixes the random value before the hub is built, because the draw takes its value
// from that source. Results are read from two sides: the stored key through the helpers here, and
// the manager's own answer, which can differ from it.
class ABTestingManagerTest : public HubTest {
 protected:
  // The extra config step runs after the samples are set, so a test can change anything, the
  // sample list included.
  void Build(std::vector<std::string> samples, float r, const std::function<void(QVConfig&)>& more = {}) {
    ABTestingManager::SetRandomSource([r] { return r; });
    BuildHub([&](QVConfig& c) {
      c.ABSamples = std::move(samples);
      if (more) more(c);
    });
  }
  // The fallback text keeps a missing key apart from a stored empty sample, which is a valid
  // value.
  static std::string Stored() { return ADataManager::GetString(QVDataManager::AB_PLAYER_SAMPLE, "<none>"); }
  static bool HasStored() { return ADataManager::HasKey(QVDataManager::AB_PLAYER_SAMPLE); }
};

// Two configured samples plus control give three equal shares with upper bounds 1/3, 2/3 and 1.
// For 0.5 the first bound is too low and the second is above, so the result is 1-a. No bound is
// above 1.0, which leaves the empty sample.
TEST_F(ABTestingManagerTest, DrawPicksTheFirstSampleWhoseShareIsAboveTheValue) {
  struct Case {
    float r;
    const char* sample;
  };
  const float third = 1.0f / 3.0f;
  const Case cases[] = {
      {0.0f, "1-control"},
      {0.2f, "1-control"},
      {0.5f, "1-a"},
      {0.9f, "1-b"},
      {1.0f, ""},
      // A value on a boundary falls into the next sample.
      {third, "1-a"},
      {third * 2.0f, "1-b"},
      {std::nextafter(third, 0.0f), "1-control"},
  };
  for (const auto& c : cases) {
    // A stored sample is kept rather than drawn again, so each row needs a new engine and a
    // cleared store, or it would see the sample of the row before.
    engine.reset();
    platform::PlayerPrefs::SetStore(nullptr);
    engine = std::make_unique<platform::Engine>();
    Build({" a ", "b"}, c.r);
    Frame();
    EXPECT_EQ(Stored(), c.sample) << c.r;
    EXPECT_EQ(abTesting()->GetPlayerSample(), c.sample) << c.r;
  }
}

// Names are trimmed and get the version prefix; passing true to ConvertSample leaves the prefix
// off. The percentage is one share of the whole list, control counted.
TEST_F(ABTestingManagerTest, CandidatesAreControlThenTheTrimmedSamples) {
  Build({" a ", "b\t"}, 0.5f);
  EXPECT_EQ(abTesting()->GetABSamples(), (std::vector<std::string>{"1-control", "1-a", "1-b"}));
  EXPECT_FLOAT_EQ(abTesting()->GetABPercent(), 1.0f / 3.0f);
  EXPECT_EQ(abTesting()->ConvertSample("  x "), "1-x");
  EXPECT_EQ(abTesting()->ConvertSample("  x ", true), "x");
}

// Control joins the list only when there is something to compare it with. The empty result is
// still written, so the key exists afterwards.
TEST_F(ABTestingManagerTest, NoSamplesStoresTheEmptySampleAndEveryTestIsFalse) {
  Build({}, 0.1f);
  Frame();
  EXPECT_TRUE(abTesting()->GetABSamples().empty());
  EXPECT_TRUE(HasStored());
  EXPECT_EQ(Stored(), "");
  EXPECT_FALSE(abTesting()->IsPlayerSample("control"));
  EXPECT_FALSE(abTesting()->IsPlayerSampleContains("control"));
}

TEST_F(ABTestingManagerTest, AStoredSampleIsNeverDrawnAgain) {
  ADataManager::SetString(QVDataManager::AB_PLAYER_SAMPLE, "1-control");
  // The value 0.9 would draw the last sample, and version 2 no longer matches the stored prefix.
  // The old sample stays all the same, but it answers false for each name, control included.
  Build({"a", "b"}, 0.9f, [](QVConfig& c) { c.ABVersion = 2; });
  Frame();
  EXPECT_EQ(Stored(), "1-control");
  EXPECT_EQ(abTesting()->GetPlayerSample(), "1-control");
  for (const char* name : {"control", "a", "b"}) {
    EXPECT_FALSE(abTesting()->IsPlayerSample(name)) << name;
    EXPECT_FALSE(abTesting()->IsPlayerSampleContains(name)) << name;
  }

  // The empty sample is a stored sample too.
  engine.reset();
  engine = std::make_unique<platform::Engine>();
  ADataManager::SetString(QVDataManager::AB_PLAYER_SAMPLE, "");
  Build({"a"}, 0.9f);
  Frame();
  EXPECT_EQ(Stored(), "");
}

// The draw still happens underneath: 0.1 lies in the first share, so 1-control is stored while the
// manager answers with the forced 1-b.
TEST_F(ABTestingManagerTest, ForcedSampleAppliesToDebugBuildsWithoutBeingStored) {
  platform::AppInfo::SetDebugBuild(true);
  Build({"a", "b"}, 0.1f, [](QVConfig& c) { c.ABForcedSample = " b "; });
  Frame();
  EXPECT_EQ(abTesting()->GetPlayerSample(), "1-b");
  EXPECT_TRUE(abTesting()->IsPlayerSample("b"));
  EXPECT_EQ(Stored(), "1-control");

  engine.reset();
  platform::PlayerPrefs::SetStore(nullptr);
  engine = std::make_unique<platform::Engine>();
  // The same forced sample has no effect once the build is a store install without the debug flag,
  // so the drawn one is answered.
  platform::AppInfo::SetDebugBuild(false);
  platform::AppInfo::SetInstallMode(platform::InstallMode::Store);
  Build({"a", "b"}, 0.1f, [](QVConfig& c) { c.ABForcedSample = "b"; });
  Frame();
  EXPECT_EQ(abTesting()->GetPlayerSample(), "1-control");
}

// The asked name is trimmed but its case counts, and IsPlayerSampleContains accepts a part of the
// name.
TEST_F(ABTestingManagerTest, MembershipIsExactAndKeptForTheRun) {
  Build({"change-maps"}, 0.9f);
  Frame();
  ASSERT_EQ(abTesting()->GetPlayerSample(), "1-change-maps");
  EXPECT_TRUE(abTesting()->IsPlayerSample("change-maps"));
  EXPECT_TRUE(abTesting()->IsPlayerSample(" change-maps "));
  EXPECT_FALSE(abTesting()->IsPlayerSample("Change-Maps"));
  EXPECT_TRUE(abTesting()->IsPlayerSampleContains("maps"));

  // A sample stored while the app runs (the debug window) shows only after a restart.
  abTesting()->SetSample(abTesting()->ConvertSample("control"));
  EXPECT_EQ(Stored(), "1-control");
  EXPECT_TRUE(abTesting()->IsPlayerSample("change-maps"));
  EXPECT_FALSE(abTesting()->IsPlayerSample("control"));

  // An empty optional removes the key, unlike an empty string, which would be stored as a sample.
  abTesting()->SetSample(std::nullopt);
  EXPECT_FALSE(HasStored());
}

TEST_F(ABTestingManagerTest, StartUpLogShowsTheSampleOnlyWithTheDebugLog) {
  Build({"a"}, 0.75f);
  Frame();
  EXPECT_TRUE(log.Contains("[AB Testing] : 1-a"));

  engine.reset();
  platform::PlayerPrefs::SetStore(nullptr);
  engine = std::make_unique<platform::Engine>();
  // The line from the first run would otherwise still be found, and the check below would fail.
  log.Clear();
  Build({"a"}, 0.75f, [](QVConfig& c) { c.ABDebugLog = false; });
  Frame();
  EXPECT_FALSE(log.Contains("[AB Testing] : 1-a"));
  // The session report's scene start is then the first reader that draws.
  EXPECT_EQ(Stored(), "1-a");
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
