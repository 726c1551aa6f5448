// The toolkit's stored values and the once-per-install milestone events.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/UtcClock.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedAnalyticsSdk.h"
#include "tests/toolkit/core/OnlineStandIns.h"
#include "tests/toolkit/core/ToolkitTestSupport.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/QVDataManager.h"

namespace Qorvin::Tessarel {
namespace {

// Drives QVDataManager through a running hub and checks its defaults, stored keys, first launch
// time, sound flags and milestone events. The constructor starts the hub and registers a recording
// attribution manager, while analytics events are read from the simulated SDK. The two Take
// methods return only what arrived since their last call, so a test can check one step after
// another. Stored values and sent-event marks build up within a test, which makes the order of
// steps matter.
class QVDataManagerTest : public test::ToolkitTest {
 protected:
  QVDataManagerTest() {
    QVManager& hub = StartHub();
    data = hub.dataManager.get();
    mmp = AddOnlineStandIns(hub).first;
  }

  std::vector<std::string> TakeAnalyticsSdkEvents() {
    auto* sdk = platform::Sdk::SimulatedAnalytics();
    std::vector<std::string> names;
    for (const auto& e : sdk->events()) names.push_back(e.name);
    // Drops the names already handed out, so the size left is the number of new ones. With 1 seen
    // and 3 recorded, 2 remain and the mark moves to 3. This relies on the SDK's list only growing
    // during a test.
    names.erase(names.begin(), names.begin() + static_cast<long>(_seenAnalytics));
    _seenAnalytics += names.size();
    return names;
  }
  std::vector<std::string> TakeAttributionEvents() {
    // Copies from the mark to the end, and the mark then moves to the full length, so a second
    // call without new events returns nothing.
    std::vector<std::string> names(mmp->events.begin() + static_cast<long>(_seenMmp), mmp->events.end());
    _seenMmp = mmp->events.size();
    return names;
  }

  // Borrowed from the hub that the constructor started. A test that restarts the engine has to
  // fetch the data manager again through QVManager::instance, as FirstLaunchTimeIsWrittenOnce
  // does.
  QVDataManager* data = nullptr;
  MmpManager* mmp = nullptr;

 private:
  size_t _seenAnalytics = 0, _seenMmp = 0;
};

TEST_F(QVDataManagerTest, DefaultsWhileNothingIsStored) {
  // The fixture's hub has already stored values such as the first launch time, so the store is
  // emptied before the defaults are read.
  platform::PlayerPrefs::store().DeleteAll();
  EXPECT_EQ(data->GetPlayerLaunchCount(), 0);
  EXPECT_EQ(data->GetPlayerGameCount(), 0);
  EXPECT_TRUE(data->GetVibration());
  EXPECT_TRUE(data->GetSoundEffect());
  EXPECT_TRUE(data->GetSoundMusic());
  EXPECT_EQ(data->GetSoundEffectVolume(), 1.0f);
  EXPECT_EQ(data->GetSoundMusicVolume(), 1.0f);
  EXPECT_EQ(data->GetLanguage(), "EN");
  EXPECT_FALSE(data->HasLanguage());
  EXPECT_EQ(data->GetAdvertisingId(), "");
  EXPECT_EQ(data->GetPlayerSample(), "");
  EXPECT_FALSE(data->HasPlayerSample());
  EXPECT_EQ(data->GetInterstitialsNb(), 0);
  EXPECT_EQ(data->GetRewardedsNb(), 0);
  EXPECT_TRUE(data->GetVelmoraRevenue().empty());
  EXPECT_FALSE(data->GetDebugWindowOpened());
  EXPECT_FALSE(data->IsMmpEventSent("3_level_reached"));
}

TEST_F(QVDataManagerTest, ValuesLiveUnderTheirKeys) {
  struct Case {
    std::function<void()> write;
    const char* storedKey;
  };
  const Case table[] = {
      {[&] { data->SetPlayerLaunchCount(4); }, "QV_PLAYER_LAUNCH_COUNT1"},
      {[&] { data->IncrementPlayerGameCount(); }, "QV_PLAYER_GAME_COUNT1"},
      {[&] { data->SetAdvertisingId("ad-id"); }, "ADVERTISING_ID1"},
      {[&] { data->SetVibration(false); }, "VIBRATION1"},
      {[&] { data->SetSoundEffect(false); }, "SOUNDEFFECT1"},
      {[&] { data->SetSoundEffectVolume(0.5f); }, "SOUNDEFFECT_VOLUME1"},
      {[&] { data->SetSoundMusic(false); }, "SOUNDMUSIC1"},
      {[&] { data->SetSoundMusicVolume(0.5f); }, "SOUNDMUSIC_VOLUME1"},
      {[&] { data->SetPlayerSample("1-control"); }, "QV_PLAYER_SAMPLE1"},
      {[&] {
         data->SetVelmoraRevenue({{"BANNERSimulatedUS", 0.001}});
       },
       "VELMORA_REVENUE1"},
      {[&] { data->SetLanguage("FR"); }, "LANGUAGE1"},
      {[&] { data->IncrementInterstitialsNb(); }, "INTERSTITIALS_NB1"},
      {[&] { data->IncrementRewardedsNb(); }, "REWARDEDS_NB1"},
      {[&] { data->SetDebugWindowOpened(); }, "DEBUG_OPENED1"},
      {[&] { data->SetMmpEventSent("x"); }, "MMP_EVENT_x1"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.storedKey);
    // Shows that neither the fixture's start nor an earlier row of the table wrote this key, so
    // its presence after the write comes from this setter.
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(c.storedKey));
    c.write();
    EXPECT_TRUE(platform::PlayerPrefs::HasKey(c.storedKey));
  }
  EXPECT_EQ(data->GetPlayerLaunchCount(), 4);
  EXPECT_EQ(data->GetLanguage(), "FR");
  EXPECT_TRUE(data->HasLanguage());
  // This comparison of doubles is exact: the amount must come back from the store without
  // rounding.
  EXPECT_EQ(data->GetVelmoraRevenue().at("BANNERSimulatedUS"), 0.001);
  data->DeletePlayerSample();
  EXPECT_FALSE(data->HasPlayerSample());
}

TEST_F(QVDataManagerTest, FirstLaunchTimeIsWrittenOnce) {
  // The fixture's hub wrote it from the wall clock.
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // The hub read the clock a little earlier than this test does, hence the tolerance of five
  // seconds.
  EXPECT_LE(std::abs(now - ADataManager::GetInt("TIMESTAMP")), 5);

  // A first run at a pinned moment, then a run 30 hours later.
  platform::PlayerPrefs::store().DeleteAll();
  // The clock is pinned before the hub starts, because the first launch time is written during
  // that start. The store was emptied above, so this counts as a first run.
  platform::UtcClock::SetFixed(std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)));
  RestartEngine();
  StartHub();
  EXPECT_EQ(ADataManager::GetInt("TIMESTAMP"), 1'800'000'000);
  platform::UtcClock::Advance(std::chrono::hours(30));
  RestartEngine();
  StartHub();
  EXPECT_EQ(ADataManager::GetInt("TIMESTAMP"), 1'800'000'000);
  // GetTimestamp gives the present moment and GetDiffTimestamp the time since the stored first
  // launch: 1800108000 - 1800000000 = 108000 seconds, or 30 hours.
  EXPECT_EQ(QVManager::instance->dataManager->GetTimestamp(), 1'800'000'000 + 30 * 3600);
  EXPECT_EQ(QVManager::instance->dataManager->GetDiffTimestamp(), 30 * 3600);
}

TEST_F(QVDataManagerTest, SoundFlagsAndTheirToggles) {
  data->SetSoundEffectVolume(0.0f);
  EXPECT_FALSE(data->GetSoundEffect());  // the flag is on, the volume is not
  // The toggle has to work from the stored flag and not from GetSoundEffect. At volume 0 the
  // getter says false, and turning that round would store 1 where 0 is expected.
  data->ToggleSoundEffect();
  EXPECT_EQ(ADataManager::GetInt("SOUNDEFFECT"), 0);  // the toggle still switches the flag off
  data->ToggleSoundEffect();
  EXPECT_EQ(ADataManager::GetInt("SOUNDEFFECT"), 1);

  data->SetSoundMusicVolume(0.0f);
  EXPECT_TRUE(data->GetSoundMusic());  // music reads the flag alone
  data->ToggleSoundMusic();
  EXPECT_FALSE(data->GetSoundMusic());
}

TEST_F(QVDataManagerTest, MilestonesAreSentOncePerInstall) {
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> attribution;
    std::vector<std::string> analytics;
  };
  // The steps build on each other: counters and sent marks carry over from one to the next, so
  // they cannot be reordered or run alone. The empty lists of the first step also show that the
  // hub's start sent no event to either side.
  const std::vector<Step> steps = {
      {"9 interstitials",
       [&] {
         for (int i = 0; i < 9; ++i) data->IncrementInterstitialsNb();
       },
       {},
       {}},
      {"the 10th",
       [&] { data->IncrementInterstitialsNb(); },
       {"10_interstitials_watched"},
       {"qv_10_interstitials_watched"}},
      {"set back to 9, the 10th again",
       [&] {
         // The counter reaches 10 a second time, but the event was marked as sent the first time,
         // so neither side hears of it again.
         ADataManager::SetInt("INTERSTITIALS_NB", 9);
         data->IncrementInterstitialsNb();
       },
       {},
       {}},
      {"up to 15",
       [&] {
         for (int i = 0; i < 5; ++i) data->IncrementInterstitialsNb();
       },
       {"15_interstitials_watched"},
       {"qv_15_interstitials_watched"}},
      {"up to 25",
       [&] {
         // Goes from 15 to 25 and passes 20 on the way; 25 itself is no interstitial milestone.
         for (int i = 0; i < 10; ++i) data->IncrementInterstitialsNb();
       },
       {"20_interstitials_watched"},
       {"qv_20_interstitials_watched"}},
      {"7 rewarded",
       [&] {
         // One step crosses three milestones, so the events must arrive in the order in which the
         // counts were reached.
         for (int i = 0; i < 7; ++i) data->IncrementRewardedsNb();
       },
       {"2_rewardeds_watched", "5_rewardeds_watched", "7_rewardeds_watched"},
       {"qv_2_rewardeds_watched", "qv_5_rewardeds_watched", "qv_7_rewardeds_watched"}},
      {"win level 5",
       [&] { data->IncrementLevelPlayed(5, true); },
       {"5_level_reached"},
       {"qv_5_level_reached", "qv_level_finished"}},
      {"win level 5 again", [&] { data->IncrementLevelPlayed(5, true); }, {}, {"qv_level_finished"}},
      {"win level 6", [&] { data->IncrementLevelPlayed(6, true); }, {}, {"qv_level_finished"}},
      {"lose level 7", [&] { data->IncrementLevelPlayed(7, false); }, {}, {"qv_level_finished"}},
      {"win level 7",
       [&] { data->IncrementLevelPlayed(7, true); },
       {"7_level_reached"},
       {"qv_7_level_reached", "qv_level_finished"}},
      {"win level 500",
       [&] { data->IncrementLevelPlayed(500, true); },
       {"500_level_reached"},
       {"qv_500_level_reached", "qv_level_finished"}},
      {"win level 501", [&] { data->IncrementLevelPlayed(501, true); }, {}, {"qv_level_finished"}},
  };
  // Both lists are taken after every step, even when nothing is expected, so an event cannot slip
  // into the next step's result. The comparison covers order too: a level's milestone comes before
  // qv_level_finished.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(TakeAttributionEvents(), s.attribution);
    EXPECT_EQ(TakeAnalyticsSdkEvents(), s.analytics);
  }
  // The counter went 9, 10, back to 9, then 10, 15 and 25; the reset did not bring the sent marks
  // back.
  EXPECT_EQ(ADataManager::GetInt("INTERSTITIALS_NB"), 25);
  EXPECT_TRUE(ADataManager::GetBool("MMP_EVENT_10_interstitials_watched"));
  EXPECT_TRUE(ADataManager::GetBool("MMP_EVENT_5_level_reached"));
  // A level that is no milestone leaves no sent mark in the store.
  EXPECT_FALSE(ADataManager::HasKey("MMP_EVENT_6_level_reached"));
}

TEST_F(QVDataManagerTest, EveryLevelMilestoneHasItsEvent) {
  const int levels[] = {3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100, 150, 200, 250, 300, 400, 500};
  std::vector<std::string> expected;
  // Every level from 1 to 500 is won once, so the exact comparison below also proves that the 483
  // levels outside the list send no attribution event.
  for (int level = 1; level <= 500; ++level) data->IncrementLevelPlayed(level, true);
  for (int level : levels) expected.push_back(std::to_string(level) + "_level_reached");
  EXPECT_EQ(TakeAttributionEvents(), expected);
}

TEST_F(QVDataManagerTest, MilestoneIsUsedUpWithoutAnAttributionManager) {
  // Clears only the hub's pointer; the recording component still exists, so its empty list shows
  // that nothing reached it.
  QVManager::instance->mmpManager = nullptr;
  data->IncrementLevelPlayed(3, true);
  EXPECT_TRUE(mmp->events.empty());
  // The milestone is marked as sent although no attribution manager took it, so winning level 3
  // later would not send it. Analytics still receives both of its events.
  EXPECT_TRUE(data->IsMmpEventSent("3_level_reached"));
  EXPECT_EQ(TakeAnalyticsSdkEvents(), (std::vector<std::string>{"qv_3_level_reached", "qv_level_finished"}));
}

}  // namespace
}  // namespace Qorvin::Tessarel
