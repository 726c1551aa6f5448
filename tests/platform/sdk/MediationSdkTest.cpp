/*
 * Drives the simulated ad SDK through initialization, interstitials, rewarded ads, banners and the
 * consent form, and checks what reaches listeners, the call record and the journal. The rule
 * behind most tests is that a call may change the SDK's state at once, but its callbacks arrive on
 * a later frame. Tests therefore call, check that nothing was reported yet, run frames or seconds,
 * and compare the order of events. Scripted mode and injected events stand in for a network whose
 * answers the test decides itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/sdk/SimulatedMediationSdk.h"
#include "tests/platform/sdk/SdkTestSupport.h"

namespace platform {
namespace {

constexpr const char* kInter = "inter-unit";
constexpr const char* kRewarded = "rewarded-unit";
constexpr const char* kBanner = "banner-unit";

class MediationSdkTest : public test::SdkTest {
 protected:
  // The waits in the tests build on these values: a load takes 0.5 seconds and an ad runs for 2.
  MediationSdkTest() : sdk(*Sdk::SimulatedMediation()) {
    AdNetworkSettings s;
    s.loadLatency = 0.5;
    s.adLength = 2.0;
    s.revenue = 0.0125;
    s.networkName = "TestNetwork";
    sdk.SetSettings(s);
  }

  // Callback names the SDK delivered, in order.
  std::vector<std::string> Callbacks() const {
    std::vector<std::string> names;
    for (const auto& r : sdk.record().callbacks()) names.push_back(r.name);
    return names;
  }

  // Changes a copy of the current settings and sets it back, so the fixture's other values
  // survive. The parameter is a plain function pointer, so a lambda passed here cannot capture
  // anything.
  void Settings(void (*change)(AdNetworkSettings&)) {
    AdNetworkSettings s = sdk.settings();
    change(s);
    sdk.SetSettings(s);
  }

  // Belongs to the engine the fixture started with. A test that replaces the engine must fetch the
  // new SDK through Sdk::SimulatedMediation() and leave this reference alone.
  SimulatedMediationSdk& sdk;
};

// Starts the SDK from its Awake, as a manager does while the scene is built, and notes the order of things.
class StartsAds : public Component {
 public:
  explicit StartsAds(std::vector<std::string>& order) : _order(order) {}
  void Awake() override {
    auto& ads = Sdk::Mediation();
    // Attached before InitializeSdk, so the listener would also catch an event raised inside the
    // call; it would then stand ahead of "initialize returned" in the list.
    ads.onSdkInitialized.AddListener(this,
                                     [this](const SdkConfiguration& c) { _order.push_back("ready " + c.countryCode); });
    ads.SetUserId("device-1");
    ads.InitializeSdk();
    _order.push_back("initialize returned");
  }
  void Start() override { _order.push_back("start"); }

 private:
  std::vector<std::string>& _order;
};

TEST_F(MediationSdkTest, TheReadyEventComesOnALaterFrameAfterSceneStart) {
  std::vector<std::string> order;
  engine->CreateObject("hub").AddComponent<StartsAds>(order);
  // Awake has already run inside AddComponent, before any frame, while Start and the ready event
  // are still to come.
  EXPECT_EQ(order, std::vector<std::string>{"initialize returned"});
  Frames(3);
  EXPECT_EQ(order, (std::vector<std::string>{"initialize returned", "start", "ready US"}));
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(sdk.GetSdkConfiguration().consentFlowUserGeography, ConsentFlowUserGeography::Other);

  const auto call = sdk.record().Last("InitializeSdk");
  const auto ready = sdk.record().Last("onSdkInitialized");
  ASSERT_TRUE(call && ready);
  EXPECT_GT(ready->frame, call->frame);
  // The list of calls leaves callbacks out, so onSdkInitialized is missing here although Last
  // finds it in the same record.
  EXPECT_EQ(sdk.record().callNames(), (std::vector<std::string>{"SetUserId", "InitializeSdk"}));
  EXPECT_EQ(sdk.userId(), "device-1");
}

TEST_F(MediationSdkTest, AnInterstitialLoadsShowsPaysAndClosesOnRealTimeWhileGameTimeIsFrozen) {
  std::vector<std::string> seen;
  AdInfo paid;
  float frozenAt = -1.f;
  sdk.interstitial.onAdLoaded.AddListener(
      [&](const std::string& unit, const AdInfo&) { seen.push_back("loaded " + unit); });
  sdk.interstitial.onAdDisplayed.AddListener([&](const std::string&, const AdInfo&) {
    seen.push_back("displayed");
    // From here on game time stands still, so whatever the ad still does has to run on real time.
    Time::SetTimeScale(0.f);  // as the ads manager freezes the game
    frozenAt = Time::time();
  });
  sdk.interstitial.onAdRevenuePaid.AddListener([&](const std::string&, const AdInfo& info) {
    seen.push_back("revenue");
    paid = info;
  });
  sdk.interstitial.onAdClosed.AddListener([&](const std::string&, const AdInfo&) { seen.push_back("closed"); });
  int impressions = 0;
  sdk.onImpressionData.AddListener([&](const AdInfo&) { ++impressions; });

  sdk.LoadInterstitial(kInter);
  EXPECT_FALSE(sdk.IsInterstitialReady(kInter));
  // Short of the latency of 0.5 seconds; the second wait brings the total to 0.6 and the ad is
  // loaded.
  Seconds(0.3);
  EXPECT_TRUE(seen.empty());
  Seconds(0.3);
  EXPECT_EQ(seen, std::vector<std::string>{"loaded inter-unit"});
  ASSERT_TRUE(sdk.IsInterstitialReady(kInter));

  sdk.ShowInterstitial(kInter, "level_end");
  // The show call itself uses up the loaded ad and sets showingAd; just the callbacks wait for the
  // next frame.
  EXPECT_FALSE(sdk.IsInterstitialReady(kInter));
  ASSERT_TRUE(sdk.showingAd());
  EXPECT_EQ(sdk.showingAd()->format, AdFormat::Interstitial);
  EXPECT_EQ(seen.size(), 1u);  // nothing inside the call
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded inter-unit", "displayed", "revenue"}));
  EXPECT_DOUBLE_EQ(paid.revenue, 0.0125);
  EXPECT_EQ(paid.networkName, "TestNetwork");
  EXPECT_EQ(paid.adFormat, "INTER");
  EXPECT_EQ(paid.adUnitIdentifier, kInter);
  EXPECT_EQ(paid.placement, "level_end");
  EXPECT_FALSE(paid.creativeIdentifier.empty());
  EXPECT_EQ(impressions, 1);

  const double before = sdk.showingAd()->remainingSeconds;
  Seconds(1.0);
  ASSERT_TRUE(sdk.showingAd());
  EXPECT_LT(sdk.showingAd()->remainingSeconds, before);
  // Together with the second above this makes 2.2 seconds, past the ad's length of 2.
  Seconds(1.2);
  EXPECT_FALSE(sdk.isFullscreenAdShowing());
  EXPECT_EQ(seen.back(), "closed");
  // An exact comparison, since a time scale of zero adds nothing at all to game time.
  EXPECT_EQ(Time::time(), frozenAt);  // game time stood still, the ad closed all the same
}

TEST_F(MediationSdkTest, RewardedAdsGrantTheirRewardOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    bool grantReward;
    bool closeEarly;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"watched", true, false, {"displayed", "revenue", "reward", "closed"}},
      {"network grants nothing", false, false, {"displayed", "revenue", "closed"}},
      {"closed early", true, true, {"displayed", "revenue", "closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine per case brings a new SDK without the listeners and ads of the case before.
    // From here on the fixture's sdk belongs to an engine that is gone, which is why ads is
    // fetched afresh.
    engine = std::make_unique<Engine>();
    auto& ads = *Sdk::SimulatedMediation();
    AdNetworkSettings s;
    s.loadLatency = 0.1;
    s.adLength = 1.0;
    s.grantReward = c.grantReward;
    ads.SetSettings(s);
    std::vector<std::string> seen;
    ads.rewarded.onAdDisplayed.AddListener([&](const std::string&, const AdInfo&) { seen.push_back("displayed"); });
    ads.rewarded.onAdRevenuePaid.AddListener([&](const std::string&, const AdInfo&) { seen.push_back("revenue"); });
    ads.rewarded.onAdReceivedReward.AddListener([&](const std::string&, const AdReward& reward, const AdInfo&) {
      EXPECT_GT(reward.amount, 0);
      seen.push_back("reward");
    });
    ads.rewarded.onAdClosed.AddListener([&](const std::string&, const AdInfo&) { seen.push_back("closed"); });
    ads.LoadRewardedAd(kRewarded);
    Seconds(0.2);
    ASSERT_TRUE(ads.IsRewardedAdReady(kRewarded));
    ads.ShowRewardedAd(kRewarded);
    // Half of the ad's one second. Closing now forfeits the reward, while the further second below
    // carries an unclosed ad past its end.
    Seconds(0.5);
    if (c.closeEarly) ads.CloseShowingAd();
    Seconds(1.0);
    EXPECT_EQ(seen, c.expected);
    EXPECT_FALSE(ads.isFullscreenAdShowing());
  }
}

TEST_F(MediationSdkTest, WithoutAutoCloseAnAdWaitsForItsCloseButton) {
  Settings([](AdNetworkSettings& s) {
    s.autoClose = false;
    s.loadLatency = 0;
  });
  sdk.LoadRewardedAd(kRewarded);
  Frames(1);
  sdk.ShowRewardedAd(kRewarded);
  // Well past the ad's 2 seconds: the countdown stops at exactly 0 and the reward is earned, but
  // the ad stays open.
  Seconds(5.0);
  ASSERT_TRUE(sdk.showingAd());
  EXPECT_EQ(sdk.showingAd()->remainingSeconds, 0.0);
  EXPECT_TRUE(sdk.showingAd()->rewardEarned);
  EXPECT_EQ(sdk.record().Count("rewarded.onAdClosed"), 0);
  // Click and close come without a frame between them. The ad is gone at once, and the next frame
  // delivers both callbacks in the order of the calls.
  sdk.ClickShowingAd();
  sdk.CloseShowingAd();
  EXPECT_FALSE(sdk.isFullscreenAdShowing());
  Frames(1);
  const auto names = Callbacks();
  // Checked first, because stepping three back from the end of a shorter list would be invalid.
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"rewarded.onAdReceivedReward", "rewarded.onAdClicked", "rewarded.onAdClosed"}));
}

TEST_F(MediationSdkTest, NoFillFailsTheLoadAndShowingWithoutAnAdFailsTheDisplay) {
  Settings([](AdNetworkSettings& s) { s.fillRate = 0; });
  AdErrorInfo loadError, displayError;
  sdk.interstitial.onAdLoadFailed.AddListener([&](const std::string&, const AdErrorInfo& e) { loadError = e; });
  sdk.interstitial.onAdDisplayFailed.AddListener(
      [&](const std::string&, const AdErrorInfo& e, const AdInfo&) { displayError = e; });
  sdk.LoadInterstitial(kInter);
  // Longer than the load latency, as a load without fill also reports its failure late and not
  // inside the call.
  Seconds(1.0);
  EXPECT_EQ(loadError.code, 204);
  EXPECT_FALSE(sdk.IsInterstitialReady(kInter));
  // With nothing loaded the show is answered by a display failure on the next frame, and no ad
  // opens.
  sdk.ShowInterstitial(kInter);
  Frames(1);
  EXPECT_NE(displayError.code, 0);
  EXPECT_FALSE(sdk.isFullscreenAdShowing());
  // A later load may fill again.
  Settings([](AdNetworkSettings& s) { s.fillRate = 1; });
  // The failed load leaves the unit usable: a new request is judged by the fill rate now in force.
  sdk.LoadInterstitial(kInter);
  Seconds(1.0);
  EXPECT_TRUE(sdk.IsInterstitialReady(kInter));
}

TEST_F(MediationSdkTest, ADroppedShowSpendsTheAdAndNeverAnswers) {
  // At a rate of 1 each show is dropped, which makes the outcome certain. The load before it still
  // works as usual.
  Settings([](AdNetworkSettings& s) { s.dropRate = 1; });
  for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    const bool inter = format == AdFormat::Interstitial;
    SCOPED_TRACE(inter ? "interstitial" : "rewarded");
    if (inter)
      sdk.LoadInterstitial(kInter);
    else
      sdk.LoadRewardedAd(kRewarded);
    Seconds(1.0);
    ASSERT_TRUE(inter ? sdk.IsInterstitialReady(kInter) : sdk.IsRewardedAdReady(kRewarded));
    // Counted after the load, so its own callback does not blur the check that the show adds none.
    const size_t answered = Callbacks().size();
    if (inter)
      sdk.ShowInterstitial(kInter);
    else
      sdk.ShowRewardedAd(kRewarded);
    // Five times the ad's length, so a late display or close would have turned up by now.
    Seconds(10.0);
    EXPECT_FALSE(sdk.isFullscreenAdShowing());
    EXPECT_FALSE(inter ? sdk.IsInterstitialReady(kInter) : sdk.IsRewardedAdReady(kRewarded)) << "the ad is spent";
    EXPECT_EQ(Callbacks().size(), answered) << "no display, failure or close";
  }
}

TEST_F(MediationSdkTest, ABannerShowAskedBeforeItExistsIsKept) {
  std::vector<std::string> seen;
  sdk.banner.onAdLoaded.AddListener([&](const std::string&, const AdInfo&) { seen.push_back("loaded"); });
  sdk.banner.onAdRevenuePaid.AddListener(
      [&](const std::string&, const AdInfo& info) { seen.push_back("revenue " + info.placement); });
  Settings([](AdNetworkSettings& s) { s.bannerRefresh = 10; });
  // The wish to show is remembered for the unit, but IsBannerShown stays false while no banner
  // exists.
  sdk.ShowBanner(kBanner);
  EXPECT_FALSE(sdk.IsBannerShown(kBanner));
  Seconds(1.0);
  EXPECT_TRUE(seen.empty());
  sdk.CreateBanner(kBanner, BannerPosition::BottomCenter);
  // Set before the load finishes half a second later, so the first revenue event already carries
  // the placement.
  sdk.SetBannerPlacement(kBanner, "MY_BANNER_PLACEMENT");
  EXPECT_TRUE(sdk.IsBannerShown(kBanner));
  Seconds(1.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "revenue MY_BANNER_PLACEMENT"}));
  ASSERT_EQ(sdk.banners().size(), 1u);
  EXPECT_TRUE(sdk.banners()[0].loaded);
  EXPECT_EQ(sdk.banners()[0].position, BannerPosition::BottomCenter);

  // Hidden, the refresh still loads but nothing is paid; shown again, the loaded ad pays once.
  sdk.HideBanner(kBanner);
  EXPECT_FALSE(sdk.IsBannerShown(kBanner));
  // Long enough for one refresh at 10 seconds and too short for a second, so exactly one more
  // "loaded" is expected.
  Seconds(10.5);
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "revenue MY_BANNER_PLACEMENT", "loaded"}));
  sdk.ShowBanner(kBanner);
  Frames(1);
  EXPECT_EQ(seen.back(), "revenue MY_BANNER_PLACEMENT");
  // Loaded, revenue, loaded, revenue: the ad fetched while hidden is paid for once, when it is
  // first seen.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(MediationSdkTest, ScriptedEventsArriveOnALaterFrameAndMoveTheUnit) {
  // Switches off the SDK's own answers to initialization and loads; these now wait for an injected
  // event, however much time passes.
  sdk.SetAutomatic(false);
  std::optional<SdkConfiguration> ready;
  sdk.onSdkInitialized.AddListener([&](const SdkConfiguration& c) { ready = c; });
  sdk.InitializeSdk();
  Seconds(2.0);
  EXPECT_FALSE(ready);  // a scripted network says nothing by itself

  // Injected events are queued like real ones: neither the listener nor the SDK's state reacts
  // before the next frame.
  sdk.InjectSdkInitialized({true, "FR", ConsentFlowUserGeography::Gdpr});
  EXPECT_FALSE(ready);
  Frames(1);
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->countryCode, "FR");
  EXPECT_EQ(sdk.GetSdkConfiguration().consentFlowUserGeography, ConsentFlowUserGeography::Gdpr);

  sdk.LoadInterstitial(kInter);
  Seconds(2.0);
  EXPECT_FALSE(sdk.IsInterstitialReady(kInter));
  AdInfo info;
  info.revenue = 0.00004;
  info.networkName = "Scripted";
  // Besides reaching listeners, the Loaded event moves the unit itself, so it can be shown from
  // the next frame on.
  sdk.InjectAdEvent(AdFormat::Interstitial, AdEventKind::Loaded, kInter, info);
  EXPECT_FALSE(sdk.IsInterstitialReady(kInter));
  Frames(1);
  EXPECT_TRUE(sdk.IsInterstitialReady(kInter));
  sdk.ShowInterstitial(kInter);
  // More than twice the ad's length of 2 seconds: in scripted mode an ad does not close when its
  // time is up.
  Seconds(5.0);
  EXPECT_TRUE(sdk.isFullscreenAdShowing());  // stays until the script closes it
  sdk.InjectAdEvent(AdFormat::Interstitial, AdEventKind::Closed, kInter, info);
  Frames(1);
  EXPECT_FALSE(sdk.isFullscreenAdShowing());
  // The script injected just the first, second and last of these. Display and revenue follow from
  // ShowInterstitial even in scripted mode.
  EXPECT_EQ(Callbacks(),
            (std::vector<std::string>{"onSdkInitialized", "interstitial.onAdLoaded", "interstitial.onAdDisplayed",
                                      "interstitial.onAdRevenuePaid", "interstitial.onAdClosed"}));
}

// A network can report a revenue that is no number at all; the event still reaches the game and the journal.
TEST_F(MediationSdkTest, ARevenueThatIsNoNumberStillReachesTheGameAndTheJournal) {
  std::vector<double> paid;
  sdk.interstitial.onAdRevenuePaid.AddListener(
      [&](const std::string&, const AdInfo& info) { paid.push_back(info.revenue); });
  const std::vector<double> revenues{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                     0.0125};
  for (double revenue : revenues) {
    AdInfo info;
    info.revenue = revenue;
    // No ad was loaded or shown for this unit; an injected event is delivered regardless. All
    // three wait for the single frame below and arrive in the order they were injected.
    sdk.InjectAdEvent(AdFormat::Interstitial, AdEventKind::RevenuePaid, kInter, info);
  }
  Frames(1);
  ASSERT_EQ(paid.size(), revenues.size());
  // NaN is unequal even to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(paid[0]));

  const auto lines = Journal("mediation");
  ASSERT_EQ(lines.size(), revenues.size());
  // JSON has no notation for NaN or infinity, so the journal writes null and the line stays
  // readable.
  EXPECT_TRUE(lines[0]["revenue"].is_null());
  EXPECT_TRUE(lines[1]["revenue"].is_null());
  EXPECT_DOUBLE_EQ(lines[2]["revenue"].get<double>(), 0.0125);
  EXPECT_EQ(lines[0]["event"], "interstitial.onAdRevenuePaid");
}

TEST_F(MediationSdkTest, TheConsentFormCompletesLaterWithTheScriptedOutcome) {
  std::vector<std::optional<CmpError>> outcomes;
  sdk.ShowCmpForExistingUser([&](const std::optional<CmpError>& e) { outcomes.push_back(e); });
  // Each form keeps the outcome in force when it was requested: the one above completes without an
  // error, the one below with this one, although both finish on the same frame.
  sdk.SetConsentFormResult(CmpError{3, "form failed"});
  sdk.ShowCmpForExistingUser([&](const std::optional<CmpError>& e) { outcomes.push_back(e); });
  EXPECT_TRUE(outcomes.empty());
  Frames(1);
  ASSERT_EQ(outcomes.size(), 2u);
  // An empty optional means that the form completed without an error.
  EXPECT_FALSE(outcomes[0]);
  ASSERT_TRUE(outcomes[1]);
  EXPECT_EQ(outcomes[1]->message, "form failed");
}

TEST_F(MediationSdkTest, CallsAndCallbacksGoToTheJournal) {
  sdk.SetVerboseLogging(false);
  sdk.SetExtraParameter("disable_all_logs", "true");
  sdk.SetInterstitialLocalExtraParameter(kInter, "amazon_ad_response", PreBidResponse{"slot-1", 320, 480, "bid", "p1"});
  sdk.ShowMediationDebugger();
  sdk.LoadInterstitial(kInter);
  Seconds(1.0);

  const auto lines = Journal("mediation");
  // Five calls in the order made above, then the callback of the load. Index 4, which goes
  // unchecked, is the LoadInterstitial call.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1]["kind"], "call");
  EXPECT_EQ(lines[1]["event"], "SetExtraParameter");
  EXPECT_EQ(lines[1]["key"], "disable_all_logs");
  EXPECT_EQ(lines[1]["value"], "true");
  // A structured value is written as an object that names its type, where a plain string, as in
  // the line before, stands by itself.
  EXPECT_EQ(lines[2]["value"]["type"], "PreBidResponse");
  EXPECT_EQ(lines[2]["value"]["slotId"], "slot-1");
  EXPECT_EQ(lines[3]["event"], "ShowMediationDebugger");
  EXPECT_EQ(lines[5]["kind"], "callback");
  EXPECT_EQ(lines[5]["event"], "interstitial.onAdLoaded");
  EXPECT_EQ(lines[5]["adUnitId"], kInter);
  EXPECT_EQ(lines[5]["networkName"], "TestNetwork");

  EXPECT_EQ(sdk.extraParameter("disable_all_logs"), "true");
  const auto extra = sdk.localExtraParameter(AdFormat::Interstitial, kInter, "amazon_ad_response");
  ASSERT_TRUE(extra);
  // std::get throws if the value holds another type, so a response stored as something else would
  // fail the test too.
  EXPECT_EQ(std::get<PreBidResponse>(*extra).slotId, "slot-1");
}

TEST_F(MediationSdkTest, EachEngineHasItsOwnSdksAndTestsCanReplaceThem) {
  sdk.SetUserId("first");
  // The new engine is built before the assignment destroys the old one, so for a moment both
  // exist. The fixture's sdk must not be used after this line.
  engine = std::make_unique<Engine>();
  auto* fresh = Sdk::SimulatedMediation();
  ASSERT_NE(fresh, nullptr);
  // The SetUserId("first") above was recorded by the old engine's SDK and must not show up in the
  // new one.
  EXPECT_TRUE(fresh->record().calls().empty());

  class Silent : public MediationSdk {
   public:
    void SetUserId(std::string) override { ++calls; }
    void SetVerboseLogging(bool) override {}
    void SetExtraParameter(std::string, std::string) override {}
    void InitializeSdk() override {}
    bool IsInitialized() const override { return false; }
    SdkConfiguration GetSdkConfiguration() const override { return {}; }
    void ShowMediationDebugger() override {}
    void ShowCmpForExistingUser(std::function<void(const std::optional<CmpError>&)>) override {}
    void LoadInterstitial(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&, const std::string&, const std::string&) override {}
    void SetInterstitialLocalExtraParameter(const std::string&, const std::string&, LocalExtraValue) override {}
    void LoadRewardedAd(const std::string&) override {}
    bool IsRewardedAdReady(const std::string&) const override { return false; }
    void ShowRewardedAd(const std::string&, const std::string&, const std::string&) override {}
    void SetRewardedAdLocalExtraParameter(const std::string&, const std::string&, LocalExtraValue) override {}
    void CreateBanner(const std::string&, BannerPosition) override {}
    void SetBannerPlacement(const std::string&, const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void SetBannerLocalExtraParameter(const std::string&, const std::string&, LocalExtraValue) override {}
    int calls = 0;
  };
  auto replacement = std::make_unique<Silent>();
  // Taken before ownership moves into Sdk, as the test still has to read the counter afterwards;
  // the pointer is good for as long as the replacement stays installed.
  Silent* raw = replacement.get();
  Sdk::Replace(std::unique_ptr<MediationSdk>(std::move(replacement)));
  Sdk::Mediation().SetUserId("x");
  EXPECT_EQ(raw->calls, 1);
  // With another implementation installed there is no simulated SDK to hand out, so code that asks
  // for it must be ready for null.
  EXPECT_EQ(Sdk::SimulatedMediation(), nullptr);
}

}  // namespace
}  // namespace platform
