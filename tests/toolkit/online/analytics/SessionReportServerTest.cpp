// The session report reaching a real games API peer on 127.0.0.1 (the --api-base origin): one POST per
// closed session at <base>/v6/analytics/session, its body the report with every member in order.

#include <gtest/gtest.h>

#include "platform/device/AppInfo.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Uuid.h"
#include "platform/engine/Application.h"
#include "tests/toolkit/online/analytics/AnalyticsTestHub.h"
#include "tests/toolkit/online/analytics/ReportMembers.h"
#include "toolkit/online/AnalyticsManager.h"
#include "toolkit/online/MmpManager.h"
#include "toolkit/online/RequestManager.h"

namespace Qorvin::Tessarel::test {
namespace {

using nlohmann::ordered_json;

// Fixes the device and app values before the hub is built, so the reports can be compared with
// literals. Frames have a fixed length too, which makes the reported times exact.
class SessionReportServerTest : public HubTest {
 protected:
  void SetUp() override {
    platform::Application::SetSetting("api-base", server.origin());
    platform::DeviceInfo::SetDeviceUniqueIdentifier("00112233445566778899aabbccddeeff");
    platform::DeviceInfo::SetDeviceModel("Desk Phone");
    platform::DeviceInfo::SetOperatingSystem("Linux 6.1");
    platform::DeviceInfo::SetSystemMemorySize(16000);
    platform::DeviceInfo::SetProcessorCount(4);
    platform::DeviceInfo::SetProcessorFrequency(3000);
    platform::DeviceInfo::SetProcessorType("x86_64");
    platform::AppInfo::SetVersion("1.0.0");
    platform::AppInfo::SetBundleIdentifier("com.qorvin.stealth");
    platform::AppInfo::SetInstallerName("");
    // The counter lives in the lambda's own copy, so it outlasts SetUp. Ids end in 0, 1, 2 and so
    // on, and the first session takes 0. The prefix leaves room for one digit, so only ten ids
    // have the proper UUID length.
    int next = 0;
    platform::Uuid::SetGenerator(
        [next]() mutable { return "00000000-0000-4000-8000-00000000000" + std::to_string(next++); });
    BuildHub([](QVConfig& c) { c.gameQvId = "qvstl7104"; });
  }
  void TearDown() override {
    engine.reset();
    server.Stop();
  }

  // A quarter of a second has an exact binary form, so sums of frames carry no rounding error: 10
  // frames are exactly 2.5 s.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine->Step(0.25);
  }
  // Throws if report i has not arrived or is not valid JSON, so wait for the server before calling
  // it.
  ordered_json Body(size_t i) const { return ordered_json::parse(server.received().at(i).body); }

  // The members every report carries the same way.
  void ExpectApp(const ordered_json& app) {
    // The names are checked first because operator[] on a const object must not be given a missing
    // name. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(MemberNames(app), kAppMembers);
    EXPECT_EQ(app["device_key"], "00112233445566778899aabbccddeeff");
    EXPECT_EQ(app["device_platform"], 2);
    EXPECT_TRUE(app["device_advertising_id"].is_string());
    EXPECT_EQ(app["device_model"], "Desk Phone");
    EXPECT_EQ(app["device_os_version"], "Linux 6.1");
    EXPECT_EQ(app["device_memory_size"], 16000);
    EXPECT_EQ(app["device_processor_count"], 4);
    EXPECT_EQ(app["device_processor_frequency"], 3000);
    EXPECT_EQ(app["device_processor_type"], "x86_64");
    EXPECT_EQ(app["game_key"], "qvstl7104");
    EXPECT_EQ(app["game_version"], "1.0.0");
    EXPECT_EQ(app["game_ab_testing"], "");
    EXPECT_EQ(app["sdk_version"], "2.10.1");
    const ordered_json& s = app["session"];
    ASSERT_EQ(MemberNames(s), kSessionMembers);
    EXPECT_EQ(MemberNames(s["tenjin"]), kTenjinMembers);
    EXPECT_EQ(s["is_first"], true);
    EXPECT_EQ(s["is_consent_flow_shown"], false);
    EXPECT_EQ(s["consent_flow_status"], 0);
    EXPECT_EQ(s["app_tracking_status"], "");
    EXPECT_EQ(s["push_notif_status"], "");
    EXPECT_EQ(s["bundleID"], "com.qorvin.stealth");
    EXPECT_EQ(s["mmp"], "TENJIN");
    EXPECT_EQ(s["mediation"], "APPLOVIN");
    EXPECT_EQ(s["installerName"], "");
    EXPECT_EQ(s["subplatform"], "Google");
    // Passes for an empty list as well; the tests check the number and content of the games
    // themselves.
    for (const auto& game : s["games"]) EXPECT_EQ(MemberNames(game), kGameMembers);
  }

  LocalServer server;
};

TEST_F(SessionReportServerTest, WonLevelThenLevelInProgressEachArriveAsOnePost) {
  Steps(10);  // load frames, 2.5 s
  hub()->OnGameStarted(1);
  // The number becomes part of the event's name: 3 + 2 is reported as "custom_event_5".
  analytics()->AddCustomEvent(3 + 2);  // a power on the bar
  Steps(16);                           // 4 s
  analytics()->AddCustomEvent(1);
  hub()->OnGameFinished(true);
  engine->Pause(true);
  ASSERT_TRUE(server.WaitFor(1, 10.0));  // no frame runs in the background

  const auto first = server.received()[0];
  EXPECT_EQ(first.method, "POST");
  EXPECT_EQ(first.path, "/v6/analytics/session");
  EXPECT_EQ(first.contentType, "application/json");
  const ordered_json won = Body(0);
  ExpectApp(won);
  const ordered_json& s = won["session"];
  EXPECT_EQ(s["key"], "00000000-0000-4000-8000-000000000000");
  // A level counts once, under its latest status. Level 1 was started and won, so it is a win and
  // no longer a start; level 2 in the second report is still open and gives nb_start 1.
  EXPECT_EQ(s["nb_start"], 0);
  EXPECT_EQ(s["nb_win"], 1);
  EXPECT_EQ(s["nb_lose"], 0);
  // Milliseconds, unlike the "time_" members below, which are whole seconds. The 26 frames end at
  // 6.5 s, and 6.5 - 0.25 gives 6250.
  EXPECT_EQ(s["playtime"], 6250);  // from the first frame (0.25 s) to 6.5 s
  EXPECT_EQ(s["time_load"], 2);    // 2.5 s, half to even
  EXPECT_EQ(s["time_no_ads"], 4);  // 16 frames of 0.25 s
  EXPECT_EQ(s["time_ads"], 0);
  // One frame each 0.25 s makes 4 frames per second.
  EXPECT_EQ(s["fps"], 4);
  EXPECT_EQ(s["fps_no_ads"], 4);
  EXPECT_EQ(s["fps_ads"], 0);
  EXPECT_EQ(s["tenjin"], ordered_json::parse(R"({"is_init":false,"advertising_id":null,"ad_network":null,
      "campaign_id":null,"campaign_name":null,"site_id":null,"referrer":null,"deferred_deeplink_url":null,
      "clicked_tenjin_link":false,"is_first_session":false})"));
  EXPECT_EQ(s["events"], ordered_json::parse(R"({"custom_event_5":1,"custom_event_1":1})"));
  // Events keep the order in which they were first added, so 5 comes before 1.
  EXPECT_EQ(MemberNames(s["events"]), (std::vector<std::string>{"custom_event_5", "custom_event_1"}));
  // The level's own playtime is also in milliseconds: 16 frames of 0.25 s make 4000.
  EXPECT_EQ(s["games"], ordered_json::parse(R"([{"level":1,"data":"{}","status":"WIN","playtime":4000}])"));
  for (const char* list : {"ads_interstitial", "ads_rewarded", "ads_banner"}) EXPECT_EQ(s[list], ordered_json::array());

  // Back from the background: a new session, and a level still in progress at the next background.
  engine->Pause(false);
  // These two frames count for the session but not for the level: 2 + 6 frames give a session
  // playtime of 2000, and the 6 frames after the start give the level 1500.
  Steps(2);
  hub()->OnGameStarted(2);
  AnalyticsManager::AdData ad;
  // Exact as a float, so it compares equal to the 0.25 parsed from the JSON. No currency is set on
  // this ad and the report carries null for it, while the empty placement stays an empty string.
  ad.revenue = 0.25f;
  ad.country_code = "US";
  ad.network_name = "AppLovin";
  ad.ad_unit_id = "sim-android-interstitial-7104";
  ad.network_placement = "inter_placement";
  ad.placement = "";
  ad.creative_id = "cr-42";
  // The two calls feed different parts of the report: this one the "interstitial_show" event, the
  // next one the entry in "ads_interstitial".
  analytics()->InterstitialShow();
  analytics()->AddInterstitialAdData(ad);
  Steps(6);  // 1.5 s
  engine->Pause(true);
  ASSERT_TRUE(server.WaitFor(2, 10.0));

  const ordered_json open = Body(1);
  ExpectApp(open);
  const ordered_json& s2 = open["session"];
  EXPECT_EQ(s2["key"], "00000000-0000-4000-8000-000000000001");
  EXPECT_EQ(s2["nb_start"], 1);
  EXPECT_EQ(s2["nb_win"], 0);
  EXPECT_EQ(s2["playtime"], 2000);
  EXPECT_EQ(s2["games"], ordered_json::parse(R"([{"level":2,"data":"{}","status":"START","playtime":1500}])"));
  EXPECT_EQ(s2["events"], ordered_json::parse(R"({"interstitial_show":1})"));
  ASSERT_EQ(s2["ads_interstitial"].size(), 1u);
  EXPECT_EQ(MemberNames(s2["ads_interstitial"][0]), kAdMembers);
  EXPECT_EQ(s2["ads_interstitial"][0], ordered_json::parse(R"({"revenue":0.25,"country_code":"US","currency":null,
      "network_name":"AppLovin","ad_unit_id":"sim-android-interstitial-7104","network_placement":"inter_placement",
      "placement":"","creative_id":"cr-42"})"));
  EXPECT_EQ(server.count(), 2u);
}

TEST_F(SessionReportServerTest, AQuitStillDeliversTheReport) {
  Steps(3);
  hub()->OnGameStarted(4);
  Steps(4);
  engine->Quit();  // the quit step closes and posts the session
  engine.reset();  // the HTTP client waits a bounded time for it to leave
  // No wait is needed, because destroying the engine has already given the request its time to
  // leave.
  ASSERT_EQ(server.count(), 1u);
  const ordered_json body = Body(0);
  ExpectApp(body);
  EXPECT_EQ(body["session"]["games"][0]["status"], "START");
  EXPECT_EQ(body["session"]["games"][0]["level"], 4);
}

TEST_F(SessionReportServerTest, WithoutAReachableServerTheGameGoesOn) {
  // The base URL still names the stopped peer, so the report posted by the pause below finds no
  // server.
  server.Stop();
  Steps(2);
  engine->Pause(true);
  engine->Pause(false);
  Steps(60);
  // The resumed game has a session again, and the failed request has been dropped from the tracked
  // ones.
  EXPECT_NE(analytics()->session(), nullptr);
  EXPECT_EQ(requests()->trackedCount(), 0u);
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
