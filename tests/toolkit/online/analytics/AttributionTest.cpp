// Attribution: start on the mediation SDK's ready call, fan-out of events and consent, OnMmpsInit, the
// deferred deep-link answer (handed from the SDK's thread to the frame thread), the switch off.

#include <gtest/gtest.h>

#include "platform/device/DeviceInfo.h"
#include "platform/device/EventJournal.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedAttributionSdk.h"
#include "tests/toolkit/online/analytics/AnalyticsTestHub.h"
#include "tests/toolkit/online/analytics/ReportLog.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/online/AnalyticsManager.h"
#include "toolkit/online/MmpManager.h"
#include "toolkit/online/TenjinManager.h"

namespace Qorvin::Tessarel::test {
namespace {

using nlohmann::ordered_json;
using Deeplink = platform::DeeplinkData;

constexpr const char* kApiKey = kTestApiKey;

// Drives the attribution manager against the simulated SDK, which records the calls it gets. Most
// tests call Init() themselves, in place of the mediation SDK's ready call.
class AttributionTest : public HubTest {
 protected:
  // The device id is pinned because the SDK receives it as the customer id. The frame at the end
  // runs the scene start, so tests begin with a started hub and attribution still waiting.
  void Build(bool mmpTenjin = true) {
    platform::DeviceInfo::SetDeviceUniqueIdentifier("feedfacefeedfacefeedfacefeedface");
    BuildHub([mmpTenjin](QVConfig& c) {
      c.MmpTenjin = mmpTenjin;
      c.activeLogs = QVLogCategories::TSRequests;
    });
    Frame();
  }
  platform::SimulatedAttributionSdk& sdk() { return *platform::Sdk::SimulatedAttribution(); }
  // Returns a copy, so each check reads the state at that moment. Tests that need to change the
  // record go through the pointer.
  AnalyticsManager::TenjinData record() const { return *tenjin()->tenjinData; }
};

TEST_F(AttributionTest, InitStartsTheSdkOnceInOrder) {
  Build();
  int raised = 0;
  // Added before Init(), which raises the event during the call and does not repeat it.
  mmp()->OnMmpsInit.AddListener([&] { ++raised; });
  EXPECT_FALSE(tenjin()->gameObject().activeSelf());
  ASSERT_EQ(mmp()->mmps().size(), 1u);

  mmp()->Init();
  EXPECT_TRUE(mmp()->IsInit());
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(tenjin()->gameObject().activeSelf());
  const std::vector<std::string> started{"GetInstance", "SetCustomerUserId", "Connect", "GetDeferredDeeplink",
                                         "SubscribeMediationImpressions"};
  // The whole list is compared, so a missing, extra or swapped call fails. The customer id has to
  // be set before Connect.
  EXPECT_EQ(sdk().record().callNames(), started);
  EXPECT_EQ(sdk().customerUserId(), "feedfacefeedfacefeedfacefeedface");
  EXPECT_EQ(sdk().apiKey(), kApiKey);

  // A return from the background runs the start again, which keeps the instance it holds.
  engine->Pause(true);
  engine->Pause(false);
  Frame();
  // The list is unchanged after the return, so there was no second GetInstance or Connect.
  EXPECT_EQ(sdk().record().callNames(), started);
}

TEST_F(AttributionTest, TheKeyNeverReachesTheLogOrTheJournal) {
  Build();
  mmp()->Init();
  mmp()->SendEvent("3_level_reached");
  Frame();
  // The deep-link answer comes on the SDK's own thread. Waiting for it brings the lines written
  // there under the check as well.
  sdk().WaitForDeferredDeeplink();
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(kApiKey), std::string::npos) << line.text;
  for (const auto& line : platform::EventJournal::ReadLines()) EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
}

TEST_F(AttributionTest, EventsBeforeTheStartAreLostAndConsentIsPassedOn) {
  Build();
  mmp()->SendEvent("early");
  mmp()->SetConsent(true);
  // Before Init() calls are dropped, not queued. The later checks confirm it: "early" is missing
  // from the sent events, and OptIn is counted once although consent was given twice.
  EXPECT_TRUE(sdk().record().calls().empty());

  mmp()->Init();
  mmp()->SendEvent("10_interstitials_watched");
  mmp()->SetConsent(false);
  mmp()->SendEvent("while_opted_out");
  mmp()->SetConsent(true);
  mmp()->SendEvent("2_rewardeds_watched");
  // The event sent between the opt-out and the opt-in is missing, and it is not sent later when
  // consent returns.
  EXPECT_EQ(sdk().sentEvents(), (std::vector<std::string>{"10_interstitials_watched", "2_rewardeds_watched"}));
  EXPECT_EQ(sdk().record().Count("OptOut"), 1);
  EXPECT_EQ(sdk().record().Count("OptIn"), 1);
}

TEST_F(AttributionTest, AListenerAddedAfterTheStartIsNeverCalled) {
  Build();
  mmp()->Init();
  bool called = false;
  mmp()->OnMmpsInit.AddListener([&] { called = true; });
  Frame();
  EXPECT_FALSE(called);
}

TEST_F(AttributionTest, TwentiethLaunchSendsItsEventWhenAttributionStarts) {
  platform::DeviceInfo::SetDeviceUniqueIdentifier("feedfacefeedfacefeedfacefeedface");
  BuildHub();
  // Build() would run the first frame before the count could be set, so this test builds the hub
  // by hand.
  data()->SetPlayerLaunchCount(19);
  Frame();  // the hub's scene start counts launch 20
  // The launch was counted a frame earlier, but events sent before the start are lost. The launch
  // event therefore has to go out from here.
  mmp()->Init();
  EXPECT_EQ(sdk().sentEvents(), std::vector<std::string>{"20_game_launch"});
}

TEST_F(AttributionTest, SwitchedOffNothingStartsButOnMmpsInitStillFires) {
  Build(false);
  bool raised = false;
  mmp()->OnMmpsInit.AddListener([&] { raised = true; });
  mmp()->Init();
  mmp()->SendEvent("3_level_reached");
  // Listeners are told even with attribution off, so code that waits for this event still goes on.
  EXPECT_TRUE(raised);
  EXPECT_TRUE(mmp()->mmps().empty());
  EXPECT_TRUE(sdk().record().calls().empty());
  EXPECT_FALSE(tenjin()->gameObject().activeSelf());
  EXPECT_FALSE(record().is_init);

  engine->Pause(true);
  const auto reports = PostedReports(log);
  ASSERT_EQ(reports.size(), 1u);
  // With the switch off the report names no attribution service, where the default config gives
  // TENJIN.
  EXPECT_EQ(reports[0].json["session"]["mmp"], "");
  EXPECT_EQ(reports[0].json["session"]["tenjin"]["is_init"], false);
}

TEST_F(AttributionTest, DeepLinkFlagsAreTrueOnlyForTrueInAnyCase) {
  Build();
  struct Case {
    const char* name;
    std::optional<std::string> value;
    bool flag;
  };
  const Case cases[] = {
      {"lower", "true", true},    {"capitals", "TRUE", true}, {"mixed", "tRuE", true},
      {"yes", "yes", false},      {"false", "false", false},  {"empty", "", false},
      {"padded", " true", false}, {"1", "1", false},          {"null value", std::nullopt, false},
  };
  for (const auto& c : cases) {
    // Each value is tried under both keys, so a mix-up of the two flags would show.
    for (const char* key : {"clicked_tenjin_link", "is_first_session"}) {
      // Start from the opposite, so a copy that did not happen shows.
      *tenjin()->tenjinData = {};
      tenjin()->tenjinData->clicked_tenjin_link = !c.flag;
      tenjin()->tenjinData->is_first_session = !c.flag;
      // Called directly on the frame thread, so the record is written at once and no frame is
      // needed before the checks.
      tenjin()->DeferredDeeplinkCallback(Deeplink{{key, c.value}});
      const bool got =
          std::string(key) == "clicked_tenjin_link" ? record().clicked_tenjin_link : record().is_first_session;
      EXPECT_EQ(got, c.flag) << c.name << " " << key;
      // The other flag's key is absent: it keeps its value.
      const bool other =
          std::string(key) == "clicked_tenjin_link" ? record().is_first_session : record().clicked_tenjin_link;
      EXPECT_EQ(other, !c.flag) << c.name << " " << key;
      // Any answer marks the record initialised, even one whose only key has no value.
      EXPECT_TRUE(record().is_init);
    }
  }
}

TEST_F(AttributionTest, DeepLinkTextsAreCopiedAndMissingKeysKeepTheirValues) {
  Build();
  tenjin()->DeferredDeeplinkCallback(Deeplink{{"advertising_id", "adid"},
                                              {"ad_network", "net"},
                                              {"campaign_id", "c-1"},
                                              {"campaign_name", "Spring"},
                                              {"site_id", "s-9"},
                                              {"referrer", "ref"},
                                              {"deferred_deeplink_url", "qorvin://level/3"},
                                              {"unknown_key", "ignored"}});
  // The second answer names two keys only. site_id is replaced and campaign_name is cleared, while
  // the other texts stay as the first answer left them.
  tenjin()->DeferredDeeplinkCallback(Deeplink{{"campaign_name", std::nullopt}, {"site_id", "s-10"}});
  const auto r = record();
  EXPECT_EQ(r.advertising_id, "adid");
  EXPECT_EQ(r.ad_network, "net");
  EXPECT_EQ(r.campaign_id, "c-1");
  EXPECT_EQ(r.campaign_name, std::nullopt);  // a key given without a value clears it
  EXPECT_EQ(r.site_id, "s-10");
  EXPECT_EQ(r.referrer, "ref");
  EXPECT_EQ(r.deferred_deeplink_url, "qorvin://level/3");

  // An answer without a map only marks the record initialised.
  *tenjin()->tenjinData = {};
  tenjin()->DeferredDeeplinkCallback(std::nullopt);
  EXPECT_TRUE(record().is_init);
  EXPECT_EQ(record().ad_network, std::nullopt);
  EXPECT_FALSE(record().clicked_tenjin_link);
}

TEST_F(AttributionTest, AnswerFromTheSdkThreadIsAppliedOnTheFrameThread) {
  Build();
  // Holds the answer back until DeliverDeferredDeeplink(), so the test decides when the SDK's
  // thread runs.
  sdk().SetAutomatic(false);
  sdk().SetDeferredDeeplinkAnswer(
      Deeplink{{"ad_network", "net"}, {"clicked_tenjin_link", "TRUE"}, {"is_first_session", "yes"}});
  mmp()->Init();
  sdk().DeliverDeferredDeeplink();
  sdk().WaitForDeferredDeeplink();  // the SDK's thread has run the callback and ended
  // That thread has ended, so this read cannot race with it. The answer is waiting in the queue
  // for the frame thread.
  EXPECT_FALSE(record().is_init) << "the record is written only on the frame thread";

  // The next frame runs the queued work and writes the record.
  Frame();
  EXPECT_TRUE(record().is_init);
  engine->Pause(true);
  const auto reports = PostedReports(log);
  ASSERT_EQ(reports.size(), 1u);
  // Texts that the answer did not name are written as null. "TRUE" counts as true and "yes" as
  // false.
  EXPECT_EQ(reports[0].json["session"]["tenjin"],
            ordered_json::parse(R"({"is_init":true,"advertising_id":null,"ad_network":"net","campaign_id":null,
              "campaign_name":null,"site_id":null,"referrer":null,"deferred_deeplink_url":null,
              "clicked_tenjin_link":true,"is_first_session":false})"));
}

TEST_F(AttributionTest, AnswerAfterTheManagerWentIsDropped) {
  Build();
  sdk().SetAutomatic(false);
  mmp()->Init();
  // Taken before the hub is destroyed, so that the record can still be read when its manager is
  // gone.
  auto data = tenjin()->tenjinData;
  engine->DestroyImmediate(&hub()->gameObject());
  sdk().DeliverDeferredDeeplink();
  sdk().WaitForDeferredDeeplink();
  // Gives a queued answer its chance to run. Without this frame the check would pass even if the
  // answer were still waiting.
  Frame();
  EXPECT_FALSE(data->is_init);
}

TEST_F(AttributionTest, CountBuckets) {
  Build();
  struct Case {
    int count, bucket;
  };
  // Both sides of each threshold are listed: the bucket rises at 1, 5, 10, 15, 20, 25 and 50. So
  // 24 gives 5 and 25 gives 6, and a negative count falls in bucket 0.
  const Case inters[] = {{-3, 0}, {0, 0},  {1, 1},  {4, 1},  {5, 2},  {9, 2},  {10, 3}, {14, 3},
                         {15, 4}, {19, 4}, {20, 5}, {24, 5}, {25, 6}, {49, 6}, {50, 7}, {900, 7}};
  for (const auto& c : inters) {
    // Writes the stored counter directly, so no ads have to be shown to reach a count.
    ADataManager::SetInt(QVDataManager::INTERSTITIALS_NB, c.count);
    EXPECT_EQ(tenjin()->GetInters(), c.bucket) << c.count;
  }
  // The thresholds are 1, 2, 3, 5, 10, 15 and 20, and each raises the result by 8. Interstitial
  // buckets end at 7, so the two ranges do not overlap: 14 interstitials and 3 rewardeds give 3
  // and 24, and their sum 27 fits no other pair of buckets.
  const Case rewards[] = {{-1, 0}, {0, 0},   {1, 8},   {2, 16},  {3, 24},  {4, 24},  {5, 32},
                          {9, 32}, {10, 40}, {14, 40}, {15, 48}, {19, 48}, {20, 56}, {77, 56}};
  for (const auto& c : rewards) {
    ADataManager::SetInt(QVDataManager::REWARDEDS_NB, c.count);
    EXPECT_EQ(tenjin()->GetRewards(), c.bucket) << c.count;
  }
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
