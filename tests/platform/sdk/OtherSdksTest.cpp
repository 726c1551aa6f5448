/*
 * Drives the simulated pre-bid, attribution, analytics and social SDKs through a running engine
 * and compares what they answer, record and journal. Scripted or automatic answers land only when
 * a test moves the engine on with Seconds or Frames, so many checks come in pairs, nothing yet and
 * then there. Deep link and dependency check answers come on other threads instead, and a test has
 * to call the matching Wait method before it reads what the callback wrote. The last tests feed an
 * SdkRecorder directly to pin its memory limit and its handling of unusual numbers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "platform/sdk/SimulatedAnalyticsSdk.h"
#include "platform/sdk/SimulatedAttributionSdk.h"
#include "platform/sdk/SimulatedMediationSdk.h"
#include "platform/sdk/SimulatedPreBidSdk.h"
#include "platform/sdk/SimulatedSocialSdk.h"
#include "tests/platform/sdk/SdkTestSupport.h"

namespace platform {
namespace {

using PreBidTest = test::SdkTest;
using AttributionTest = test::SdkTest;
using AnalyticsAndSocialTest = test::SdkTest;
using SdkRecorderTest = test::SdkTest;

// Follows three requests: one that succeeds, one stopped before its answer and one that fails for
// lack of fill. Both outcomes are heard through listeners, so these must be added before LoadAd is
// followed by engine time.
TEST_F(PreBidTest, RequestsAnswerLaterBySuccessOrFailureAndStopWhenDestroyed) {
  auto& preBid = *Sdk::SimulatedPreBid();
  preBid.Initialize("amazon-app");
  preBid.EnableLocationSupport(true);
  EXPECT_TRUE(preBid.IsInitialized());

  std::vector<std::string> seen;
  auto video = preBid.CreateVideoAdRequest(320, 480, "video-slot", AdNetworkInfo{PreBidMediation::Max});
  video->onSuccess.AddListener([&](const PreBidResponse& r) { seen.push_back("video ok " + r.slotId); });
  video->onFailedWithError.AddListener([&](const PreBidError&) { seen.push_back("video failed"); });
  video->LoadAd();
  auto banner = preBid.CreateBannerAdRequest(320, 50, "banner-slot", AdNetworkInfo{});
  banner->onSuccess.AddListener([&](const PreBidResponse&) { seen.push_back("banner ok"); });
  banner->LoadAd();
  banner->DestroyFetchManager();  // fetching stopped: its answer never comes
  // LoadAd itself must not call a listener; callers may still be setting up when it returns.
  EXPECT_TRUE(seen.empty());
  Seconds(1.0);
  // The whole list is compared, so a late banner answer or a second video answer would fail here
  // too.
  EXPECT_EQ(seen, std::vector<std::string>{"video ok video-slot"});

  AdNetworkSettings dry;
  // A fill rate of zero makes the next request fail. It is set only after the first video was
  // answered, so that success is not affected.
  dry.fillRate = 0;
  preBid.SetSettings(dry);
  std::optional<PreBidError> error;
  auto next = preBid.CreateVideoAdRequest(320, 480, "video-slot", AdNetworkInfo{});
  next->onFailedWithError.AddListener([&](const PreBidError& e) { error = e; });
  next->LoadAd();
  Seconds(1.0);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->slotId, "video-slot");

  // Only calls made to the SDK are named here, in order across all requests; the answers that came
  // in between are callbacks and do not appear.
  const auto calls = preBid.record().callNames();
  EXPECT_EQ(calls, (std::vector<std::string>{"Initialize", "EnableLocationSupport", "CreateVideoAdRequest", "LoadAd",
                                             "CreateBannerAdRequest", "LoadAd", "DestroyFetchManager",
                                             "CreateVideoAdRequest", "LoadAd"}));
  // Index 4 is the CreateBannerAdRequest, after Initialize, EnableLocationSupport,
  // CreateVideoAdRequest and LoadAd. Arguments are recorded as text, hence the quoted numbers.
  const auto created = preBid.record().calls()[4];
  EXPECT_EQ(created.arg("width"), "320");
  EXPECT_EQ(created.arg("height"), "50");
  EXPECT_TRUE(preBid.requestsInFlight().empty()) << "each was answered or stopped";

  // A handle kept past its engine does nothing and harms nothing.
  engine = std::make_unique<Engine>();
  // The video handle is still owned by this test although its engine was replaced. preBid was
  // taken from the former engine, so only the handles are used from here on.
  video->LoadAd();
  video->DestroyFetchManager();
}

// A banner asks for a new bid every refresh for hours: an answered or stopped request is the caller's alone,
// while one still waiting for its answer is kept (and answered) even when the caller let go of it.
TEST_F(PreBidTest, OnlyRequestsStillWaitingForTheirAnswerAreKept) {
  auto& preBid = *Sdk::SimulatedPreBid();
  // Weak pointers watch the requests without owning them; a shared pointer here would keep them
  // alive and hide a request the SDK failed to let go.
  std::vector<std::weak_ptr<PreBidAdRequest>> answered;
  for (int i = 0; i < 20; ++i) {
    auto banner = preBid.CreateBannerAdRequest(320, 50, "banner-slot", AdNetworkInfo{});
    banner->LoadAd();
    // The answer arrives within this second, so when banner leaves scope at the end of the pass
    // nobody should own the request any more.
    Seconds(1.0);
    answered.push_back(banner);
  }
  auto stopped = preBid.CreateBannerAdRequest(320, 50, "banner-slot", AdNetworkInfo{});
  stopped->LoadAd();
  // No time passes between LoadAd and this call, so the request is dropped because it was stopped
  // and not because it was answered.
  stopped->DestroyFetchManager();
  std::weak_ptr<PreBidAdRequest> stoppedWeak = stopped;
  stopped.reset();
  for (size_t i = 0; i < answered.size(); ++i) EXPECT_TRUE(answered[i].expired()) << "request " << i + 1;
  EXPECT_TRUE(stoppedWeak.expired());

  // Both listeners raise the same counter: the test wants exactly one answer and does not care
  // which.
  int heard = 0;
  std::weak_ptr<PreBidAdRequest> waiting;
  {
    auto video = preBid.CreateVideoAdRequest(320, 480, "video-slot", AdNetworkInfo{});
    video->onSuccess.AddListener([&](const PreBidResponse&) { ++heard; });
    video->onFailedWithError.AddListener([&](const PreBidError&) { ++heard; });
    video->LoadAd();
    waiting = video;
  }
  // The local handle is gone with its scope, so only the SDK can be keeping the request alive now.
  ASSERT_FALSE(waiting.expired()) << "in flight";
  Seconds(1.0);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(waiting.expired());

  // The journal still numbers every request in the order made.
  int lastCreated = 0;
  // Creation lines carry a request number that starts at 1 and rises by one, shared by banners and
  // videos. Here that makes 20 answered banners, 1 stopped banner and 1 video, so the last number
  // is 22, and letting requests go must not cause a number to be reused.
  for (const auto& line : Journal("prebid")) {
    if (line["event"] == "CreateBannerAdRequest" || line["event"] == "CreateVideoAdRequest") {
      EXPECT_EQ(line["request"].get<int>(), ++lastCreated);
    }
  }
  EXPECT_EQ(lastCreated, 22);
}

// With automatic answers off a request waits until the test injects its answer. Even then the
// listener runs on the next frame and not inside InjectSuccess.
TEST_F(PreBidTest, ScriptedAnswersComeOnALaterFrame) {
  auto& preBid = *Sdk::SimulatedPreBid();
  preBid.SetAutomatic(false);
  auto request = preBid.CreateVideoAdRequest(320, 480, "slot", AdNetworkInfo{});
  std::optional<PreBidResponse> response;
  request->onSuccess.AddListener([&](const PreBidResponse& r) { response = r; });
  request->LoadAd();
  // Twice the time that is enough for an automatic answer in the first test, so silence here comes
  // from SetAutomatic(false).
  Seconds(2.0);
  EXPECT_FALSE(response);
  preBid.InjectSuccess(request, PreBidResponse{"slot", 320, 480, "scripted-bid", "p9"});
  EXPECT_FALSE(response);
  Frames(1);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->bidInfo, "scripted-bid");
}

// The journal test expects the masked text to name a length of 32, so a key of another length
// needs that text changed with it.
constexpr const char* kApiKey = "K7B1A5C9N7W2V7Y7Y0B3J3O9N0F4N6W1";

// Looks for the key in three places: the journal file, the log and the records in memory. The SDK
// object itself still hands out the full key through apiKey().
TEST_F(AttributionTest, TheApiKeyNeverReachesTheJournalOrTheLog) {
  auto& tenjin = *Sdk::SimulatedAttribution();
  AttributionSdk& instance = Sdk::Attribution().GetInstance(kApiKey);
  EXPECT_EQ(&instance, &Sdk::Attribution());
  EXPECT_TRUE(tenjin.hasInstance());
  EXPECT_EQ(tenjin.apiKey(), kApiKey);
  instance.SetCustomerUserId("device-1");
  instance.Connect();
  instance.SendEvent("20_game_launch");

  // Reads the raw file instead of parsed lines, so the key would be found in whatever field or
  // line it turned up.
  std::ifstream in(EventJournal::path());
  std::stringstream all;
  all << in.rdbuf();
  // Shows that the call carrying the key was journalled; without this the next check would also
  // pass on an empty file.
  EXPECT_NE(all.str().find("GetInstance"), std::string::npos);
  EXPECT_EQ(all.str().find(kApiKey), std::string::npos);
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(kApiKey), std::string::npos) << line.text;
  for (const auto& r : tenjin.record().records())
    for (const auto& [name, value] : r.args) EXPECT_EQ(value.find(kApiKey), std::string::npos);
  // Journal returns a temporary vector, so its first line is copied here rather than held by
  // reference.
  const auto first = Journal("attribution").front();
  EXPECT_EQ(first["apiKey"], "***(32 characters)");
}

// Sends one event in each state: no instance, instance, opted out, opted in again. An event that
// could not go out is not kept for later, so opting in does not bring back while_opted_out.
TEST_F(AttributionTest, EventsReachTheServiceOnlyWithAnInstanceAndConsent) {
  auto& tenjin = *Sdk::SimulatedAttribution();
  tenjin.SendEvent("lost_before_start");
  tenjin.GetInstance(kApiKey);
  tenjin.SendEvent("3_level_reached");
  tenjin.OptOut();
  tenjin.SendEvent("while_opted_out");
  tenjin.OptIn();
  tenjin.SendEvent("5_level_reached");
  EXPECT_EQ(tenjin.sentEvents(), (std::vector<std::string>{"3_level_reached", "5_level_reached"}));
  // The journal holds all four calls, and its sent flag is what tells the two that went out from
  // the two that did not.
  const auto lines = Journal("attribution");
  std::vector<std::pair<std::string, bool>> sendLines;
  for (const auto& l : lines)
    if (l["event"] == "SendEvent") sendLines.emplace_back(l["name"], l["sent"]);
  EXPECT_EQ(sendLines, (std::vector<std::pair<std::string, bool>>{{"lost_before_start", false},
                                                                  {"3_level_reached", true},
                                                                  {"while_opted_out", false},
                                                                  {"5_level_reached", true}}));
}

TEST_F(AttributionTest, TheDeepLinkAnswerArrivesOnItsOwnThread) {
  auto& tenjin = *Sdk::SimulatedAttribution();
  tenjin.GetInstance(kApiKey);
  tenjin.SetDeferredDeeplinkAnswer(
      DeeplinkData{{"campaign_name", "spring"}, {"clicked_tenjin_link", "TRUE"}, {"site_id", std::nullopt}});
  const auto frameThread = std::this_thread::get_id();
  // Written on the SDK's thread and read on this one, so it is atomic.
  std::atomic<bool> onOtherThread{false};
  std::optional<DeeplinkData> received;
  tenjin.GetDeferredDeeplink([&](const std::optional<DeeplinkData>& data) {
    onOtherThread = std::this_thread::get_id() != frameThread;
    received = data;  // the test reads it only after joining the SDK's thread
  });
  // Has to come before any check: it makes received readable here, and it keeps the callback from
  // outliving the locals it captured by reference.
  tenjin.WaitForDeferredDeeplink();
  EXPECT_TRUE(onOtherThread);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->at("campaign_name"), "spring");
  EXPECT_EQ(received->at("clicked_tenjin_link"), "TRUE");
  // The key is in the map but has no value, which at() accepts; a missing key would make it throw.
  // In the journal the same entry becomes a JSON null.
  EXPECT_FALSE(received->at("site_id"));
  const auto answer = Journal("attribution").back();
  EXPECT_EQ(answer["event"], "onDeferredDeeplink");
  EXPECT_EQ(answer["data"]["campaign_name"], "spring");
  EXPECT_TRUE(answer["data"]["site_id"].is_null());
}

// Eight requests are held back, then released together while this thread goes on writing to the
// same record and journal. The final counts show that no answer was lost or doubled.
TEST_F(AttributionTest, HeldAnswersAreDeliveredOnDemandWhileTheFrameThreadKeepsGoing) {
  auto& tenjin = *Sdk::SimulatedAttribution();
  tenjin.SetAutomatic(false);
  tenjin.SetDeferredDeeplinkAnswer(std::nullopt);  // the service had no map to give
  // The callbacks may run at the same time on several threads, so plain ints would not count
  // reliably.
  std::atomic<int> answers{0}, withoutMap{0};
  for (int i = 0; i < 8; ++i)
    tenjin.GetDeferredDeeplink([&](const std::optional<DeeplinkData>& data) {
      ++answers;
      if (!data) ++withoutMap;
    });
  Frames(3);
  // Frames alone do not release held answers; that takes DeliverDeferredDeeplink.
  EXPECT_EQ(answers.load(), 0);
  tenjin.DeliverDeferredDeeplink();
  // The frame thread records and journals while the answers land on their threads.
  for (int i = 0; i < 20; ++i) {
    // There is no instance in this test, so these events are not sent, but each still writes its
    // journal line, which is all the noise needs to do.
    tenjin.SendEvent("noise");
    Frames(1);
  }
  tenjin.WaitForDeferredDeeplink();
  EXPECT_EQ(answers.load(), 8);
  EXPECT_EQ(withoutMap.load(), 8);
  EXPECT_EQ(tenjin.record().Count("onDeferredDeeplink"), 8);
}

// Ad revenue reported by the mediation SDK must reach the attribution SDK by itself once
// subscribed, whatever the ad format. The injected events are handed on by the next frame, in the
// order they were injected.
TEST_F(AttributionTest, TheImpressionSubscriptionSeesEveryPaidAd) {
  auto& tenjin = *Sdk::SimulatedAttribution();
  auto& ads = *Sdk::SimulatedMediation();
  tenjin.GetInstance(kApiKey);
  tenjin.SubscribeMediationImpressions();
  ads.InjectAdEvent(AdFormat::Banner, AdEventKind::RevenuePaid, "banner",
                    AdInfo{"banner", "BANNER", "Net", "", "", "", 0.001});
  ads.InjectAdEvent(AdFormat::Rewarded, AdEventKind::RevenuePaid, "rewarded",
                    AdInfo{"rewarded", "REWARDED", "Net", "", "", "", 0.02});
  Frames(1);
  EXPECT_EQ(tenjin.impressionCount(), 2);
  // The rewarded ad was injected second, so the last attribution line has to be its line.
  EXPECT_EQ(Journal("attribution").back()["event"], "ImpressionData");
  EXPECT_EQ(Journal("attribution").back()["adFormat"], "REWARDED");
}

TEST_F(AnalyticsAndSocialTest, TheDependencyCheckContinuesOnAWorkerThreadThatMaySwitchCollectionOn) {
  auto& firebase = *Sdk::SimulatedAnalytics();
  // An unavailable status shows that the callback still runs and receives the status as set, not
  // just the good case.
  firebase.SetDependencyStatus(DependencyStatus::UnavailableMissing);
  AnalyticsSdk& analytics = Sdk::Analytics();  // taken on the frame thread, used on the worker
  const auto frameThread = std::this_thread::get_id();
  std::atomic<bool> onWorker{false};
  // Stays at -1 if the callback never runs.
  std::atomic<int> status{-1};
  analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
    onWorker = std::this_thread::get_id() != frameThread;
    status = static_cast<int>(s);
    analytics.SetAnalyticsCollectionEnabled(true);
  });
  // Joins the worker before the checks, and before the locals captured by reference go out of
  // scope.
  firebase.WaitForDependencyCheck();
  EXPECT_TRUE(onWorker);
  EXPECT_EQ(status.load(), static_cast<int>(DependencyStatus::UnavailableMissing));
  EXPECT_TRUE(analytics.analyticsCollectionEnabled());
  const auto check = firebase.record().Last("onDependencyCheck");
  ASSERT_TRUE(check);
  EXPECT_EQ(check->arg("status"), "UnavailableMissing");
  EXPECT_EQ(check->frame, -1);  // not on the frame thread
}

// An event logged while collection is off is still kept, only marked as not collected. Parameters
// keep the order the caller gave, both in memory and in the journal.
TEST_F(AnalyticsAndSocialTest, EventsKeepTheirParametersInOrder) {
  auto& firebase = *Sdk::SimulatedAnalytics();
  firebase.LogEvent("qv_level_finished");
  firebase.SetAnalyticsCollectionEnabled(true);
  firebase.LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                      {"ad_source", "Net"},
                                      {"ad_unit_name", "unit"},
                                      {"ad_format", "INTER"},
                                      {"value", 0.00012},
                                      {"currency", "USD"}});
  const auto events = firebase.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FALSE(events[0].collected);
  EXPECT_TRUE(events[1].collected);
  ASSERT_EQ(events[1].parameters.size(), 6u);
  EXPECT_EQ(events[1].parameters[4].name, "value");
  EXPECT_DOUBLE_EQ(std::get<double>(events[1].parameters[4].value), 0.00012);

  // Parsed as ordered_json because plain nlohmann::json sorts object keys: read through Journal(),
  // ad_format would come before ad_platform and the order check would mean nothing.
  const auto line = nlohmann::ordered_json::parse(EventJournal::ReadLines().back());
  EXPECT_EQ(line["sdk"], "analytics");
  EXPECT_EQ(line["name"], "ad_impression");
  std::vector<std::string> keys;
  for (auto it = line["parameters"].begin(); it != line["parameters"].end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
  EXPECT_EQ(line["parameters"]["value"], 0.00012);
}

TEST_F(AnalyticsAndSocialTest, TheSocialSdkCompletesAndHidesTheGameOnLaterFrames) {
  auto& facebook = *Sdk::SimulatedSocial();
  std::vector<std::string> seen;
  // The first callback is told nothing about the outcome, so it asks IsInitialized() itself. That
  // state must therefore be set before the callback runs.
  Sdk::Social().Init([&] { seen.push_back(Sdk::Social().IsInitialized() ? "init ok" : "init failed"); },
                     [&](bool shown) { seen.push_back(shown ? "shown" : "hidden"); });
  EXPECT_FALSE(facebook.IsInitialized());
  EXPECT_TRUE(seen.empty());
  Frames(1);
  facebook.ActivateApp();
  // false means the game is hidden and true that it is shown again. Both wait for the next frame
  // and then arrive in the order injected.
  facebook.InjectHideGame(false);
  facebook.InjectHideGame(true);
  EXPECT_EQ(seen, std::vector<std::string>{"init ok"});
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"init ok", "hidden", "shown"}));
  EXPECT_EQ(facebook.activations(), 1);

  // A new engine brings a fresh social SDK, so it is fetched again here; facebook belongs to the
  // former one.
  engine = std::make_unique<Engine>();
  Sdk::SimulatedSocial()->SetInitSucceeds(false);
  // Starts as true, so the final false proves both that the callback ran and that initialization
  // failed.
  bool initialized = true;
  Sdk::Social().Init([&] { initialized = Sdk::Social().IsInitialized(); }, nullptr);
  Frames(1);
  EXPECT_FALSE(initialized);
}

// A long run (a banner every second for hours) must not grow: memory keeps the newest lines, the journal all.
TEST_F(SdkRecorderTest, MemoryKeepsOnlyTheNewestLinesAndTheJournalKeepsEveryOne) {
  SdkRecorder recorder("mediation");
  const int total = static_cast<int>(SdkRecorder::kMaxRecords) + 25;
  // Even numbers are calls and odd ones callbacks. Both kinds share one limit, which is why their
  // counts add up to kMaxRecords below.
  for (int i = 0; i < total; ++i) recorder.Add(i % 2 ? "callback" : "call", "banner.onAdLoaded", {{"i", i}}, i);
  const auto records = recorder.records();
  ASSERT_EQ(records.size(), SdkRecorder::kMaxRecords);
  EXPECT_EQ(records.front().arg("i"), "25");
  EXPECT_EQ(records.back().arg("i"), std::to_string(total - 1));
  EXPECT_EQ(recorder.Count("banner.onAdLoaded"), static_cast<int>(SdkRecorder::kMaxRecords));
  EXPECT_EQ(recorder.calls().size() + recorder.callbacks().size(), SdkRecorder::kMaxRecords);
  // The frame passed to Add was i as well, so the newest record carries total - 1.
  EXPECT_EQ(recorder.Last("banner.onAdLoaded")->frame, total - 1);
  EXPECT_EQ(Journal("mediation").size(), static_cast<size_t>(total));

  // The analytics stand-in's events (an ad_impression for every paid banner) are bounded the same way.
  auto& firebase = *Sdk::SimulatedAnalytics();
  for (int i = 0; i < total; ++i) firebase.LogEvent("ad_impression", {{"value", static_cast<double>(i)}});
  const auto events = firebase.events();
  ASSERT_EQ(events.size(), SdkRecorder::kMaxRecords);
  EXPECT_DOUBLE_EQ(std::get<double>(events.front().parameters[0].value), 25.0);
  EXPECT_DOUBLE_EQ(std::get<double>(events.back().parameters[0].value), total - 1.0);
}

// Every number an SDK hands over gets its line: one JSON cannot hold is written as null, never dropped.
TEST_F(SdkRecorderTest, EveryNumberIsJournalledEvenOnesJsonCannotHold) {
  // Pairs a number given to the recorder with the JSON value its journal line must hold.
  struct Case {
    SdkArg arg;
    nlohmann::json journalled;
  };
  // JSON has no NaN or infinity, so those become null. The others must come back exactly, from the
  // smallest denormal to the largest uint64_t, which would lose digits as a double.
  const std::vector<Case> cases{
      {SdkArg("revenue", std::numeric_limits<double>::quiet_NaN()), nullptr},
      {SdkArg("revenue", -std::numeric_limits<double>::infinity()), nullptr},
      {SdkArg("revenue", std::numeric_limits<double>::denorm_min()), std::numeric_limits<double>::denorm_min()},
      {SdkArg("revenue", 0.002), 0.002},
      {SdkArg("count", std::numeric_limits<uint64_t>::max()), std::numeric_limits<uint64_t>::max()},
      {SdkArg("count", int64_t{-7}), -7},
  };
  SdkRecorder recorder("attribution");
  for (const Case& c : cases) recorder.Add("callback", "ImpressionData", {c.arg}, 0);
  EXPECT_EQ(recorder.Count("ImpressionData"), static_cast<int>(cases.size()));
  // The copy in memory uses the same word, as text.
  EXPECT_EQ(recorder.records()[0].arg("revenue"), "null");
  const auto lines = Journal("attribution");
  // Checked before the loop, which relies on line i belonging to case i.
  ASSERT_EQ(lines.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(lines[i][cases[i].arg.name], cases[i].journalled) << "case " << i << ": " << cases[i].arg.text;
}

}  // namespace
}  // namespace platform
