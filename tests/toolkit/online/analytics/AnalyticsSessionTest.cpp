// The analytics session through a real hub: app record, level records, counters, clocks and rates, the
// session's life across background, return and quit.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/device/AppInfo.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UtcClock.h"
#include "platform/engine/Engine.h"
#include "tests/toolkit/online/analytics/AnalyticsTestHub.h"
#include "tests/toolkit/online/analytics/ReportLog.h"
#include "tests/toolkit/online/analytics/ReportMembers.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/online/ABTestingManager.h"
#include "toolkit/online/AnalyticsManager.h"

namespace Qorvin::Tessarel::test {
namespace {

using nlohmann::ordered_json;

// Four steps make one second and each step is 250 ms, so the playtimes expected below are exact
// and need no tolerance.
constexpr double kFrame = 0.25;  // exact in binary, below the game-time clamp

// 8-4-4-4-12 lower-case hex digits, version 4, variant 10xx.
bool IsUuidV4(const std::string& text) {
  // The length is checked first, so that the fixed indexes 14 and 19 read at the end are in range.
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  // Index 14 opens the third group and holds the version digit. Index 19 opens the fourth group,
  // where the variant bits 10 leave only 8, 9, a and b as the digit.
  return text[14] == '4' && std::string("89ab").find(text[19]) != std::string::npos;
}

// Pins the device and app values, so that tests can compare a report with literals. Tests step the
// engine by exact amounts, then pause or quit it, and read what was posted back from the captured
// log.
class AnalyticsSessionTest : public HubTest {
 protected:
  // The values are set before BuildHub and stay in place for the first frame, whose scene start
  // copies them into the app record. A value set after that frame would come too late for the
  // record.
  void SetUp() override {
    platform::DeviceInfo::SetDeviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
    platform::DeviceInfo::SetDeviceModel("Pixel Test");
    platform::DeviceInfo::SetOperatingSystem("Android OS 14 / API-34");
    platform::DeviceInfo::SetSystemMemorySize(7812);
    platform::DeviceInfo::SetProcessorCount(8);
    platform::DeviceInfo::SetProcessorFrequency(2400);
    platform::DeviceInfo::SetProcessorType("ARM64 FP ASIMD AES");
    platform::AppInfo::SetVersion("1.4.2");
    platform::AppInfo::SetBundleIdentifier("com.qorvin.stealth");
    platform::AppInfo::SetInstallerName("com.android.vending");
    BuildHub([](QVConfig& c) {
      c.gameQvId = "game-77";
      // The reports are read from the log, so the log category of the requests has to be on.
      c.activeLogs = QVLogCategories::TSRequests;
      c.ABSamples = {"a"};
    });
  }

  // Steps the engine directly, without the real sleep that Frame() adds. These tests need game
  // time only, and no answer from another thread.
  void Steps(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
  }
  std::vector<PostedReport> Reports() const { return PostedReports(log); }
  // Gives a null value when nothing was posted, because back() on an empty vector is undefined.
  ordered_json LastSession() const {
    auto reports = Reports();
    return reports.empty() ? ordered_json() : reports.back().json["session"];
  }
};

TEST_F(AnalyticsSessionTest, AppRecordIsFilledAtSceneStartAndSentAtBackground) {
  // BuildHub only wakes the hub; the scene start comes with this frame. Without it the pause would
  // be ignored and no report posted, as PauseBeforeSceneStartIsIgnored shows.
  Steps(1);
  engine->Pause(true);

  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  // BuildHub made the origin from the same refused port, so the URL is that origin plus the
  // session path. The post itself fails, but its text is already in the log.
  EXPECT_EQ(reports[0].url, "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/v6/analytics/session");
  const ordered_json& app = reports[0].json;
  ASSERT_TRUE(app.is_object()) << reports[0].body;
  EXPECT_EQ(MemberNames(app), kAppMembers);
  EXPECT_EQ(app["device_key"], "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(app["device_platform"], 2);
  // SetUp does not pin this id, so the expected value is asked of the data manager.
  EXPECT_EQ(app["device_advertising_id"].get<std::string>(), data()->GetAdvertisingId());
  EXPECT_EQ(app["device_model"], "Pixel Test");
  EXPECT_EQ(app["device_os_version"], "Android OS 14 / API-34");
  EXPECT_EQ(app["device_memory_size"], 7812);
  EXPECT_EQ(app["device_processor_count"], 8);
  EXPECT_EQ(app["device_processor_frequency"], 2400);
  EXPECT_EQ(app["device_processor_type"], "ARM64 FP ASIMD AES");
  EXPECT_EQ(app["game_key"], "game-77");
  EXPECT_EQ(app["game_version"], "1.4.2");
  // SetUp fixes no random source for the sample, so the expected value comes from the A/B manager
  // and not from a literal.
  EXPECT_EQ(app["game_ab_testing"].get<std::string>(), abTesting()->GetPlayerSample());
  EXPECT_EQ(app["sdk_version"], "2.10.1");

  const ordered_json& s = app["session"];
  EXPECT_EQ(MemberNames(s), kSessionMembers);
  EXPECT_TRUE(IsUuidV4(s["key"].get<std::string>())) << s["key"];
  EXPECT_EQ(s["is_first"], true);  // the first run's launch count is 1
  EXPECT_EQ(s["bundleID"], "com.qorvin.stealth");
  EXPECT_EQ(s["mmp"], "TENJIN");
  EXPECT_EQ(s["mediation"], "APPLOVIN");
  EXPECT_EQ(s["installerName"], "com.android.vending");
  EXPECT_EQ(s["subplatform"], "Google");
  EXPECT_EQ(s["app_tracking_status"], "");
  EXPECT_EQ(s["push_notif_status"], "");
  EXPECT_EQ(analytics()->session(), nullptr);  // closed once sent
}

TEST_F(AnalyticsSessionTest, LaterRunsAreNotFirst) {
  // The count must be in place before the first frame, because the scene start both raises it and
  // fills the record.
  data()->SetPlayerLaunchCount(4);  // the scene start makes it 5
  Steps(1);
  engine->Pause(true);
  EXPECT_EQ(LastSession()["is_first"], false);
}

TEST_F(AnalyticsSessionTest, WonLevelGivesOneRecordAndCounters) {
  Steps(1);
  hub()->OnGameStarted(1);
  Steps(16);  // 4 s of game time
  hub()->OnGameFinished(true);
  engine->Pause(true);

  const ordered_json s = LastSession();
  // nb_start counts the records still in START when the session closes, not the calls to
  // OnGameStarted. The win moved level 1 out of it, so it reads 0 here and nb_win reads 1.
  EXPECT_EQ(s["nb_start"], 0);
  EXPECT_EQ(s["nb_win"], 1);
  EXPECT_EQ(s["nb_lose"], 0);
  // Playtime is in milliseconds: 16 steps of 0.25 s give 4000. A finish without a score leaves the
  // data text as an empty object.
  EXPECT_EQ(s["games"], ordered_json::parse(R"([{"level":1,"data":"{}","status":"WIN","playtime":4000}])"));
}

TEST_F(AnalyticsSessionTest, EndDataTravelsAsEscapedJsonText) {
  Steps(1);
  hub()->OnGameStarted(2);
  Steps(2);
  // 12.5 is exact in a float, so the score prints without stray digits.
  hub()->OnGameFinished(false, 12.5f);
  engine->Pause(true);

  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  // The raw body is searched because parsing would undo the escapes. The end data has to be a JSON
  // string that holds JSON text, not a nested object.
  EXPECT_NE(reports[0].body.find(R"("data":"{\"score\":12.5}")"), std::string::npos) << reports[0].body;
  const ordered_json& game = reports[0].json["session"]["games"][0];
  EXPECT_EQ(game["status"], "LOSE");
  EXPECT_EQ(game["playtime"], 500);
  EXPECT_EQ(reports[0].json["session"]["nb_lose"], 1);
}

TEST_F(AnalyticsSessionTest, LevelInProgressAtBackgroundIsReportedThenForgotten) {
  Steps(1);
  hub()->OnGameStarted(3);
  Steps(8);  // 2 s
  engine->Pause(true);
  // Kept as a copy, since its key is compared with that of the second session further down.
  const ordered_json first = LastSession();
  EXPECT_EQ(first["games"], ordered_json::parse(R"([{"level":3,"data":"{}","status":"START","playtime":2000}])"));
  EXPECT_EQ(first["nb_start"], 1);

  // The return opens a new session with a new key and an empty list of games.
  engine->Pause(false);
  Steps(4);
  hub()->OnGameFinished(false);  // its record went with the last session
  engine->Pause(true);

  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  const ordered_json& second = reports[1].json["session"];
  EXPECT_NE(second["key"], first["key"]);
  // The finish found no open record in the new session, so it adds neither a game nor a loss.
  // Level 3 is reported once, as START in the first session.
  EXPECT_EQ(second["games"], ordered_json::array());
  EXPECT_EQ(second["nb_lose"], 0);
  EXPECT_EQ(second["nb_start"], 0);
}

TEST_F(AnalyticsSessionTest, ANewStartClosesTheOpenRecordsPlaytime) {
  Steps(1);
  analytics()->OnGameStarted(5);
  Steps(4);
  // This start stops the clock of level 5 at 4 x 0.25 = 1 s. If that clock ran on to the pause,
  // level 5 would read 1500 and not 1000. Its status stays START, so both levels count in
  // nb_start.
  analytics()->OnGameStarted(6);
  Steps(2);
  engine->Pause(true);
  EXPECT_EQ(LastSession()["games"], ordered_json::parse(R"([{"level":5,"data":"{}","status":"START","playtime":1000},
                                    {"level":6,"data":"{}","status":"START","playtime":500}])"));
  EXPECT_EQ(LastSession()["nb_start"], 2);
}

TEST_F(AnalyticsSessionTest, FinishWithoutStartIsIgnored) {
  Steps(1);
  // With no open record there is nothing to mark as won, so the win counter must not move.
  analytics()->OnGameFinished(true, "{}");
  engine->Pause(true);
  EXPECT_EQ(LastSession()["nb_win"], 0);
  EXPECT_EQ(LastSession()["nb_start"], 0);
}

TEST_F(AnalyticsSessionTest, CustomEventsKeepFirstSeenOrderAndRejectOutOfRangeKeys) {
  // The text is the same for each rejected key, so one string can be counted for all three.
  const std::string outOfBounds =
      "[Analytics Manager] The custom event ID  you are trying to send is out of bounds. Please have it between 0 "
      "and 63 included";
  Steps(1);
  analytics()->AddCustomEvent(0);
  analytics()->AddCustomEvent(3);
  // Adds 2 to the 1 counted above, giving 3. The key keeps the first place it took then, ahead of
  // custom_event_3.
  analytics()->AddCustomEvent(0, 2);
  // 64 and -1 lie just outside the two ends of the range, and 63 below is the last key accepted.
  for (int bad : {64, -1, 1000}) analytics()->AddCustomEvent(bad);
  analytics()->AddCustomEvent(63);
  analytics()->InterstitialShow();
  analytics()->InterstitialClick();
  analytics()->InterstitialShow();
  analytics()->RewardedShow();
  analytics()->RewardedClick();
  analytics()->BannerShow();
  analytics()->BannerClick();
  engine->Pause(true);

  EXPECT_EQ(log.Count(outOfBounds), 3);
  // Exactly the three rejections are errors; the refused post at the pause adds none.
  EXPECT_EQ(log.texts(platform::LogLevel::Error).size(), 3u);
  EXPECT_EQ(LastSession()["events"], ordered_json::parse(R"({"custom_event_0":3,"custom_event_3":1,"custom_event_63":1,
              "interstitial_show":2,"interstitial_click":1,"rewarded_show":1,"rewarded_click":1,
              "banner_show":1,"banner_click":1})"));
  // Checks the order by name: custom events as first seen, then ad events as first seen. The
  // second interstitial_show raises its count without moving it behind the click.
  EXPECT_EQ(MemberNames(LastSession()["events"]),
            (std::vector<std::string>{"custom_event_0", "custom_event_3", "custom_event_63", "interstitial_show",
                                      "interstitial_click", "rewarded_show", "rewarded_click", "banner_show",
                                      "banner_click"}));
}

TEST_F(AnalyticsSessionTest, AdRecordsGoToTheirFormatsList) {
  Steps(1);
  AnalyticsManager::AdData ad;
  // 0.00123 has no exact binary form, so the check below narrows the parsed double back to float
  // before it compares.
  ad.revenue = static_cast<float>(0.00123);
  ad.country_code = "FR";
  ad.network_name = "AppLovin";
  ad.ad_unit_id = "inter-unit";
  ad.network_placement = "np";
  ad.placement = "p";
  ad.creative_id = "c1";
  analytics()->AddInterstitialAdData(ad);
  // The same object is changed after the first call. The interstitial record must still read
  // inter-unit, which shows that the manager keeps its own copy.
  ad.ad_unit_id = "rewarded-unit";
  analytics()->AddRewardedAdData(ad);
  analytics()->AddRewardedAdData(ad);
  engine->Pause(true);

  const ordered_json s = LastSession();
  ASSERT_EQ(s["ads_interstitial"].size(), 1u);
  EXPECT_EQ(s["ads_rewarded"].size(), 2u);
  EXPECT_EQ(s["ads_banner"], ordered_json::array());
  const ordered_json& inter = s["ads_interstitial"][0];
  EXPECT_EQ(MemberNames(inter), kAdMembers);
  EXPECT_EQ(static_cast<float>(inter["revenue"].get<double>()), ad.revenue);
  EXPECT_EQ(inter["country_code"], "FR");
  // The test never sets the currency. An unset text is written as null and its member stays in the
  // record.
  EXPECT_TRUE(inter["currency"].is_null());
  EXPECT_EQ(inter["ad_unit_id"], "inter-unit");
  EXPECT_EQ(inter["creative_id"], "c1");
}

TEST_F(AnalyticsSessionTest, LoadFramesThenNoAdFramesWithHalvesToEven) {
  // The first ten frames of a run are load time and enter no rate. 2.5 s lies halfway between 2
  // and 3 and rounds to the even 2.
  Steps(10);  // load: 2.5 s
  Steps(10);  // no ad: 2.5 s
  engine->Pause(true);
  const ordered_json s = LastSession();
  EXPECT_EQ(s["time_load"], 2);
  EXPECT_EQ(s["time_no_ads"], 2);
  EXPECT_EQ(s["time_ads"], 0);
  // 10 frames over 2.5 s give 4; the unrounded time is the divisor, as 10 over the reported 2
  // would give 5.
  EXPECT_EQ(s["fps_no_ads"], 4);
  EXPECT_EQ(s["fps"], 4);
  // Without ad frames there is no time to divide by, and the rate reads 0.
  EXPECT_EQ(s["fps_ads"], 0);
}

TEST_F(AnalyticsSessionTest, OnlyTheFirstTenFramesAreLoadTime) {
  Steps(9, 0.5);
  Steps(1, 0.5);  // frame 10: still load time
  Steps(1, 1.0);  // frame 11: the first counted in a rate
  engine->Pause(true);
  const ordered_json s = LastSession();
  // Ten frames of 0.5 s make 5. If frame 10 were counted as play, the load time would be 4.5 s and
  // read 4, and time_no_ads would be 1.5 s and read 2. The rate of 2 / 1.5 would still round to 1,
  // so the two times are what catch the slip.
  EXPECT_EQ(s["time_load"], 5);
  EXPECT_EQ(s["time_no_ads"], 1);
  EXPECT_EQ(s["fps_no_ads"], 1);
  EXPECT_EQ(s["fps"], 1);
}

TEST_F(AnalyticsSessionTest, NineFramesGiveNoRate) {
  Steps(9, 0.5);
  engine->Pause(true);
  const ordered_json s = LastSession();
  EXPECT_EQ(s["time_load"], 4);  // 4.5 s, half to even
  // All nine frames were load frames, so nothing has been counted that a rate could be made from.
  EXPECT_EQ(s["fps"], 0);
  EXPECT_EQ(s["time_no_ads"], 0);
}

TEST_F(AnalyticsSessionTest, SecondSessionCarriesRunTotalsLessTheAbsence) {
  // The length of an absence is taken from this clock, so it is fixed and moved by hand. Real time
  // passing during the test then has no effect on the totals.
  platform::UtcClock::SetFixed(std::chrono::system_clock::time_point{} + std::chrono::hours(500000));
  Steps(10);  // load
  Steps(10);  // 2.5 s without ads
  engine->Pause(true);
  ordered_json first = LastSession();
  EXPECT_EQ(first["playtime"], 4750);  // the session opened in the first frame, at 0.25 s

  // The clock must move between the two pause calls, as the absence is the time from leaving to
  // returning. These 30 s match the long step below, and so cancel it in time_no_ads.
  platform::UtcClock::Advance(std::chrono::seconds(30));
  engine->Pause(false);
  engine->Step(30.0);  // the first frame back spans the absence
  // These frames add 2.5 s to the clamped third of a second, which makes the playtime 2833 ms. The
  // frame accounting took the long step whole, at 30 s.
  Steps(10);
  engine->Pause(true);

  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  const ordered_json& second = reports[1].json["session"];
  // Load time belongs to the run, not to the session: the new session repeats the 2.5 s of the
  // first and measures no new load frames.
  EXPECT_EQ(second["time_load"], 2);
  EXPECT_EQ(second["time_no_ads"], 5);  // 2.5 + 30 - 30 + 2.5
  EXPECT_EQ(second["fps_no_ads"], 4);   // (10 - 1 + 1 + 10) frames / 5 s
  EXPECT_EQ(second["fps"], 4);
  // Only the second session's game time: the long frame's game step is clamped to a third of a second.
  EXPECT_EQ(second["playtime"], 2833);
}

TEST_F(AnalyticsSessionTest, QuitAfterBackgroundSendsNothingFurther) {
  Steps(2);
  engine->Pause(true);
  // The background already closed and sent the session, so the quit finds none open and must not
  // post an empty one.
  engine->Quit();
  EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(AnalyticsSessionTest, QuitClosesAndSendsTheOpenSession) {
  Steps(2);
  hub()->OnGameStarted(1);
  Steps(4);
  // A quit without a background before it does the same work as the pause: it closes the session,
  // with level 1 still in START, and posts it before returning.
  engine->Quit();
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].json["session"]["games"][0]["status"], "START");
  EXPECT_EQ(reports[0].json["session"]["games"][0]["playtime"], 1000);
}

TEST_F(AnalyticsSessionTest, ARecordWhileClosedOpensASessionThatTheReturnKeeps) {
  Steps(1);
  engine->Pause(true);
  analytics()->BannerShow();  // an ad callback that came after the app left
  Steps(4);                   // the session's clock runs from that record
  engine->Pause(false);
  Steps(4);
  engine->Pause(true);
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].json["session"]["events"], ordered_json::parse(R"({"banner_show":1})"));
  // 4 steps away and 4 after the return make 2 s. A return that opened a fresh session would show
  // 1000 here and lose the banner event.
  EXPECT_EQ(reports[1].json["session"]["playtime"], 2000);
}

TEST_F(AnalyticsSessionTest, PauseBeforeSceneStartIsIgnored) {
  engine->Pause(true);  // the analytics manager has not started yet
  Steps(10);            // the scene starts while the app is away; load frames
  Steps(4);             // 1 s without ads
  EXPECT_TRUE(Reports().empty());
  engine->Pause(false);  // no absence was measured, so nothing is taken off
  Steps(4);
  engine->Pause(true);
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  // 4 frames before the return and 4 after it last 2 s, and 8 / 2 = 4. Had the early pause been
  // noted as the start of an absence, the return would take time off this total.
  EXPECT_EQ(reports[0].json["session"]["time_no_ads"], 2);
  EXPECT_EQ(reports[0].json["session"]["fps_no_ads"], 4);
}

// An SDK event can come before the scene starts: its record is kept in the first session.
TEST_F(AnalyticsSessionTest, RecordsBeforeSceneStartAreKept) {
  AnalyticsManager::AdData ad;
  ad.ad_unit_id = "early-banner";
  // A record opens a session by itself when none is open, even before the first frame.
  analytics()->BannerShow();
  analytics()->AddBannerAdData(ad);
  ASSERT_NE(analytics()->session(), nullptr);
  Steps(1);  // scene start fills the app record around the open session
  engine->Pause(true);

  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  const ordered_json& app = reports[0].json;
  // The device fields come from the scene start and the events from before it. Both must be
  // present, so filling the app record may not replace the session already open.
  EXPECT_EQ(app["device_model"], "Pixel Test");
  EXPECT_EQ(app["session"]["events"], ordered_json::parse(R"({"banner_show":1})"));
  EXPECT_EQ(app["session"]["ads_banner"][0]["ad_unit_id"], "early-banner");
}

}  // namespace

// A manager on its own, without a hub: records and closing must not crash.
TEST(AnalyticsManagerAlone, RecordsWithoutHubDoNotCrash) {
  platform::test::TempDir dir;
  platform::Log::SetConsole(false);
  platform::LogCapture log;
  platform::Engine engine;
  // The hub reference is static and could still hold the hub of an earlier test. Clearing it makes
  // sure that this manager finds none.
  BaseManager::QVMANAGER.Reset();
  auto& object = engine.CreateObject("Analytics");
  auto* analytics = object.AddComponent<AnalyticsManager>();
  analytics->BannerShow();
  analytics->AddInterstitialAdData({});
  analytics->OnGameStarted(1);
  analytics->OnGameFinished(true, "{}");
  // Runs the scene start, before which a pause would be ignored and the session would stay open.
  engine.Step(0.1);
  engine.Pause(true);
  // The session is closed even when there is no request manager to send it; the log then says that
  // the report was not sent.
  EXPECT_EQ(analytics->session(), nullptr);
  EXPECT_TRUE(log.Contains("[Analytics Manager] No request manager: the session report is not sent"));
}

}  // namespace Qorvin::Tessarel::test
