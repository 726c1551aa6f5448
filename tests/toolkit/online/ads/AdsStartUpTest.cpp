// Start-up of the ad SDKs, consent, the game-time freeze and the revenue pool.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/toolkit/online/ads/AdsTestSupport.h"
#include "toolkit/online/MmpManager.h"

namespace Qorvin::Tessarel::test {
namespace {

using platform::ConsentFlowUserGeography;

// Exercises the ads manager from the start of its SDKs through consent, the time freeze and music
// to revenue reporting. A test adjusts the config or the store first, since Boot reads them, then
// calls Boot and usually Ready, which delivers the SDK's ready event. After that it feeds ad
// events by hand through Loaded, Inject and Paid, and steps frames where an answer needs time to
// arrive. Results are read from the recorded SDK calls, the Firebase events, the time scale and
// the stored revenue pool.
std::vector<std::string> Names(const std::vector<platform::SdkRecord>& records) {
  std::vector<std::string> names;
  for (const auto& r : records) names.push_back(r.name);
  return names;
}

// ---- start-up ----

TEST_F(AdsTest, WithoutUnitIdsOnlyTheConfigWarningIsLogged) {
  config->AndroidInterstitial.clear();
  config->AndroidRewarded.clear();
  config->AndroidBanner.clear();
  // The pre-bid id is set on purpose: without any ad unit, even a configured pre-bid SDK must not
  // be started.
  config->AmazonAndroidAppID = "amazon-app";
  Boot();
  Frames(5);

  EXPECT_EQ(log.Count("[Tessarel][CONFIG][Ads] not init"), 1);
  EXPECT_TRUE(max().record().calls().empty());
  EXPECT_TRUE(bids().record().calls().empty());
  // The manager stays on the hub although ads are off, so callers can go on asking it and get an
  // immediate answer.
  EXPECT_EQ(hub->adsManager.get(), ads);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_FALSE(backdrop->gameObject().activeSelf());

  int interstitials = 0, rewardeds = 0;
  EXPECT_FALSE(ads->ShowInterstitial([&] { ++interstitials; }));
  EXPECT_FALSE(ads->ShowInterstitial([&] { ++interstitials; }));
  // An earned reward would add 100, so a total of 1 proves a single callback that reported no
  // reward.
  EXPECT_FALSE(ads->ShowRewarded([&](bool earned) { rewardeds += earned ? 100 : 1; }));
  EXPECT_EQ(interstitials, 2);
  EXPECT_EQ(rewardeds, 1);
}

// One build and log setup with the switches it should produce. The last two fields are the
// expected argument strings: verbose logging and the switch that silences all logs are opposites
// in each row.
struct StartUpCase {
  const char* name;
  platform::InstallMode install;
  bool debugBuild;
  QVLogCategories activeLogs;
  const char* verbose;
  const char* disableAllLogs;
};
// GoogleTest finds this by its name and prints the case's name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const StartUpCase& c, std::ostream* os) { *os << c.name; }

class AdsStartUpOrder : public AdsTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(AdsStartUpOrder, SdksStartInOrderWithTheLogSwitches) {
  const StartUpCase& c = GetParam();
  // The build kind has to be in place before Boot, because start-up decides from it whether the
  // log categories survive.
  platform::AppInfo::SetInstallMode(c.install);
  platform::AppInfo::SetDebugBuild(c.debugBuild);
  config->activeLogs = c.activeLogs;
  config->AmazonAndroidAppID = "amazon-app";
  Boot();

  const auto preBid = bids().record().calls();
  // The whole list is compared, so an extra, missing or reordered call fails the test.
  ASSERT_EQ(Names(preBid), (std::vector<std::string>{"Initialize", "EnableLocationSupport"}));
  EXPECT_EQ(preBid[0].arg("appId"), "amazon-app");
  EXPECT_EQ(preBid[1].arg("on"), "true");

  const auto calls = max().record().calls();
  // The user id and both log switches come before InitializeSdk, so they already hold while the
  // SDK starts.
  ASSERT_EQ(Names(calls),
            (std::vector<std::string>{"SetUserId", "SetVerboseLogging", "SetExtraParameter", "InitializeSdk"}));
  EXPECT_EQ(calls[0].arg("userId"), kDevice);
  EXPECT_EQ(calls[1].arg("on"), c.verbose);
  EXPECT_EQ(calls[2].arg("key"), "disable_all_logs");
  EXPECT_EQ(calls[2].arg("value"), c.disableAllLogs);
}

// The SDK logs only if the ad category is among the active ones and the build is a test build. A
// store install with the debug flag still counts as a test build, as the second case shows. The
// names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Builds, AdsStartUpOrder,
                         ::testing::Values(StartUpCase{"TestBuildWithAdLogs", platform::InstallMode::DeveloperBuild,
                                                       false, QVLogCategories::ApplovinMax, "true", "false"},
                                           StartUpCase{"TestBuildAllLogs", platform::InstallMode::Store, true,
                                                       QVLogCategories::ApplovinMax | QVLogCategories::TSRequests |
                                                           QVLogCategories::TSResourceLoad,
                                                       "true", "false"},
                                           StartUpCase{"TestBuildOtherLogsOnly", platform::InstallMode::DeveloperBuild,
                                                       false, QVLogCategories::TSRequests, "false", "true"},
                                           // Release builds lose the log categories before the ads start.
                                           StartUpCase{"ReleaseBuildWithAdLogs", platform::InstallMode::Store, false,
                                                       QVLogCategories::ApplovinMax, "false", "true"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, WithoutPreBidAppIdThePreBidSdkIsLeftAlone) {
  Boot();
  EXPECT_TRUE(bids().record().calls().empty());
  // The main ad SDK does not depend on the pre-bid SDK and starts without it.
  EXPECT_EQ(Calls("InitializeSdk"), 1);
}

TEST_F(AdsTest, ReadyStartsAttributionBeforeAnyFormat) {
  config->AndroidBanner = kBanner;
  config->UseBanners = true;
  MmpManager* mmp = nullptr;
  // The hook runs inside Boot and adds the component ahead of the ads manager, so the pointer is
  // only valid after Boot.
  beforeAds = [&](platform::GameObject& root) { mmp = root.AddComponent<MmpManager>(); };
  Boot();
  ASSERT_NE(mmp, nullptr);

  std::vector<int> formatCallsAtAttribution;
  // Stores how many format calls had been made when attribution started. The single entry 0
  // expected below proves two things: the event fired once, and no banner, interstitial or
  // rewarded ad had been requested by then.
  mmp->OnMmpsInit.AddListener([&] {
    formatCallsAtAttribution.push_back(Calls("CreateBanner") + Calls("LoadInterstitial") + Calls("LoadRewardedAd"));
  });
  // Without the ready event, time alone must start neither attribution nor a load.
  Frames(10);
  EXPECT_TRUE(formatCallsAtAttribution.empty()) << "attribution waits for the SDK";
  EXPECT_EQ(Calls("LoadInterstitial"), 0);

  Ready();
  EXPECT_EQ(formatCallsAtAttribution, std::vector<int>{0});
  EXPECT_TRUE(mmp->IsInit());
  EXPECT_EQ(Calls("CreateBanner"), 1);
  EXPECT_EQ(Calls("LoadInterstitial"), 1);
  EXPECT_EQ(Calls("LoadRewardedAd"), 1);
  ASSERT_TRUE(ads->sdkConfiguration().has_value());
  EXPECT_EQ(ads->sdkConfiguration()->countryCode, "US");

  // A second ready event starts nothing twice.
  Ready("FR");
  EXPECT_EQ(Calls("LoadInterstitial"), 1);
  EXPECT_EQ(Calls("CreateBanner"), 1);
}

// One unit of any format is enough to start the SDK, but a format without a unit never loads.
// Requests for it are refused with their callbacks run at once, so the game does not wait for an
// ad that cannot come.
TEST_F(AdsTest, OnlyABannerUnitStartsTheSdkButFullscreenRequestsAnswerAtOnce) {
  config->AndroidInterstitial.clear();
  config->AndroidRewarded.clear();
  config->AndroidBanner = kBanner;
  config->UseBanners = true;
  Boot();
  Ready();
  EXPECT_EQ(Calls("InitializeSdk"), 1);
  EXPECT_EQ(Calls("LoadInterstitial"), 0);
  EXPECT_EQ(Calls("LoadRewardedAd"), 0);
  EXPECT_TRUE(ads->isEnableBanner());

  int answered = 0;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ads->ShowInterstitial([&] { ++answered; }));
  EXPECT_FALSE(ads->ShowRewarded([&](bool earned) { answered += earned ? 100 : 1; }));
  // Three refused interstitials and one rewarded request without a reward make 4; an earned reward
  // would make it 103.
  EXPECT_EQ(answered, 4);
  EXPECT_EQ(Calls("ShowInterstitial") + Calls("ShowRewardedAd"), 0);
  EXPECT_FALSE(ads->IsRewardedAdReady());
}

// ---- consent ----

struct ConsentCase {
  const char* name;
  // The first four fields set the scene; formShown and pageOpened are the expected outcome. Both
  // can be true, because a form that fails is followed by the page.
  bool noUnitIds;
  bool ready;
  ConsentFlowUserGeography geography;
  bool formError;
  bool formShown;
  bool pageOpened;
};
void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

class AdsConsent : public AdsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(AdsConsent, FormForTheConsentRegionThePageOtherwise) {
  const ConsentCase& c = GetParam();
  if (c.noUnitIds) {
    config->AndroidInterstitial.clear();
    config->AndroidRewarded.clear();
  }
  Boot();
  if (c.ready) Ready("DE", c.geography);
  // The result is set before the request, so the form that DisplayGDPR opens ends with this error.
  if (c.formError) max().SetConsentFormResult(platform::CmpError{7, "form failed"});

  ads->DisplayGDPR();
  Frames(3);

  EXPECT_EQ(Calls("ShowCmpForExistingUser"), c.formShown ? 1 : 0);
  const auto opened = platform::UrlOpener::opened();
  if (c.pageOpened) {
    // Compares the whole list, so opening the page twice fails too.
    EXPECT_EQ(opened, std::vector<std::string>{AdsManager::DATA_PRIVACY_URL});
  } else {
    EXPECT_TRUE(opened.empty());
  }
}

// The form needs both a ready SDK and the Gdpr geography. Unknown is treated like Other and leads
// to the page, so a player gets one of the two in each case.
INSTANTIATE_TEST_SUITE_P(
    Privacy, AdsConsent,
    ::testing::Values(
        // Before the SDK is ready there is no geography to read: the page opens.
        ConsentCase{"BeforeReady", false, false, ConsentFlowUserGeography::Gdpr, false, false, true},
        ConsentCase{"RunWithoutAds", true, false, ConsentFlowUserGeography::Gdpr, false, false, true},
        ConsentCase{"OutsideTheRegion", false, true, ConsentFlowUserGeography::Other, false, false, true},
        ConsentCase{"UnknownRegion", false, true, ConsentFlowUserGeography::Unknown, false, false, true},
        ConsentCase{"InTheRegion", false, true, ConsentFlowUserGeography::Gdpr, false, true, false},
        ConsentCase{"InTheRegionFormFails", false, true, ConsentFlowUserGeography::Gdpr, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, PrivacyPageIsThePublishersPolicyPage) {
  const std::string& url = AdsManager::DATA_PRIVACY_URL;
  EXPECT_TRUE(platform::UrlOpener::IsWebUrl(url));
  // Pins only the end of the address; the rest may change without breaking this test.
  EXPECT_TRUE(url.ends_with("/privacy-policy"));
}

// ---- game time around full-screen ads ----

struct FreezeCase {
  const char* name;
  AdFormat format;
  bool pauseGameDuringAd;
  float scaleBefore;
  float scaleWhileShown;
};
void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }

// Both full-screen formats run through the same steps, with the pause option on and off. Where it
// is off, the scale must stay as it was for the whole show.
class AdsTimeFreeze : public AdsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(AdsTimeFreeze, GameTimeStandsStillFromDisplayToClose) {
  const FreezeCase& c = GetParam();
  config->PauseGameDuringAd = c.pauseGameDuringAd;
  Boot();
  Ready();
  const bool interstitial = c.format == AdFormat::Interstitial;
  const std::string unit = interstitial ? kInter : kRewarded;
  Loaded(c.format, unit);
  if (interstitial) {
    // The first interstitial request is refused even though an ad is loaded, and the one further
    // down is accepted. Rewarded ads have no such first refusal.
    EXPECT_FALSE(ads->ShowInterstitial());
  }
  // Set just before the show, as this is the value that the close must bring back.
  platform::Time::SetTimeScale(c.scaleBefore);

  ASSERT_TRUE(interstitial ? ads->ShowInterstitial() : ads->ShowRewarded([](bool) {}));
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), c.scaleBefore) << "nothing stands still before the display";
  // The display event needs frames to arrive; the freeze hangs on it and not on the accepted
  // request.
  Frames(2);
  EXPECT_TRUE(ads->IsInterstitialOrRewardedVisible());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), c.scaleWhileShown);
  const float gameTime = platform::Time::time();
  // A scale of 0 must really stop the clock: thirty frames later the game time is unchanged.
  Frames(30);
  if (c.scaleWhileShown == 0.0f) {
    EXPECT_FLOAT_EQ(platform::Time::time(), gameTime);
  }

  Inject(c.format, AdEventKind::Closed, unit);
  EXPECT_FALSE(ads->IsInterstitialOrRewardedVisible());
  // The earlier scale comes back, not a fixed 1: a game running at 0.5 goes on at 0.5.
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), c.scaleBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, AdsTimeFreeze,
    ::testing::Values(FreezeCase{"InterstitialFreezes", AdFormat::Interstitial, true, 1.0f, 0.0f},
                      FreezeCase{"InterstitialKeepsHalfSpeed", AdFormat::Interstitial, true, 0.5f, 0.0f},
                      FreezeCase{"InterstitialWithoutPause", AdFormat::Interstitial, false, 0.5f, 0.5f},
                      FreezeCase{"RewardedFreezes", AdFormat::Rewarded, true, 0.5f, 0.0f},
                      FreezeCase{"RewardedWithoutPause", AdFormat::Rewarded, false, 0.5f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ACloseWithoutADisplayLeavesTheTimeScaleAlone) {
  Boot();
  Ready();
  // A value other than 0 and 1 shows up both a freeze and a reset to normal speed.
  platform::Time::SetTimeScale(0.75f);
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  Inject(AdFormat::Rewarded, AdEventKind::Closed, kRewarded);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.75f);

  // A rewarded close does not undo the freeze of the interstitial on screen.
  Loaded(AdFormat::Interstitial, kInter);
  EXPECT_FALSE(ads->ShowInterstitial());
  ASSERT_TRUE(ads->ShowInterstitial());
  Frames(2);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
  // The freeze belongs to the interstitial, so only its own close may lift it; the 0.75 from
  // before the show returns then.
  Inject(AdFormat::Rewarded, AdEventKind::Closed, kRewarded);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.75f);
}

TEST_F(AdsTest, MusicPausesWhenAShowIsAcceptedAndResumesAtClose) {
  Boot();
  InterstitialReady();
  EXPECT_FALSE(MusicPaused()) << "a refused request leaves the music";
  // The second argument delays the ad by 3 s. The request is accepted right away and the music
  // stops with it, while the SDK is asked only after the delay.
  ASSERT_TRUE(ads->ShowInterstitial({}, 3.0f));
  EXPECT_TRUE(MusicPaused()) << "paused before the ad is even asked for";
  EXPECT_EQ(Calls("ShowInterstitial"), 0);
  // Goes past the 3 s delay, so the SDK has now been asked to show the ad.
  Seconds(3.5);
  EXPECT_EQ(Calls("ShowInterstitial"), 1);
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  EXPECT_FALSE(MusicPaused());

  Loaded(AdFormat::Rewarded, kRewarded);
  ASSERT_TRUE(ads->ShowRewarded([](bool) {}));
  EXPECT_TRUE(MusicPaused());
  Frames(2);
  Inject(AdFormat::Rewarded, AdEventKind::Closed, kRewarded);
  EXPECT_FALSE(MusicPaused());
}

// ---- revenue ----

struct Revenue {
  AdFormat format;
  double amount;
  std::string country;
};

// A series of paid impressions with the pool expected after each one. The list poolAfterEach needs
// one entry per revenue, because the test reads it by the same index.
struct PoolCase {
  const char* name;
  std::string storedBefore;  // the pool an earlier run left
  std::vector<Revenue> revenues;
  std::vector<std::string> poolAfterEach;  // the stored pool after each revenue
  std::vector<double> reported;            // "value" of each "ad_impression", in order
};
void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

class AdsRevenuePool : public AdsTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(AdsRevenuePool, SmallRevenuesArePooledUntilTheirTotalIsReported) {
  const PoolCase& c = GetParam();
  // Written before Boot, so that start-up finds it like the pool of an earlier run.
  if (!c.storedBefore.empty()) ADataManager::SetString(QVDataManager::VELMORA_REVENUE, c.storedBefore);
  Boot();
  Ready("US");
  std::string country = "US";
  for (size_t i = 0; i < c.revenues.size(); ++i) {
    const Revenue& r = c.revenues[i];
    // The country is part of the pool key, so the configuration has to change before the revenue
    // is paid.
    if (r.country != country) {
      // The SDK's current configuration names the country; the manager does not start again.
      max().InjectSdkInitialized(platform::SdkConfiguration{true, r.country, ConsentFlowUserGeography::Other});
      Frames(2);
      country = r.country;
    }
    Paid(r.format, r.format == AdFormat::Interstitial ? kInter : kRewarded, r.amount);
    // Both sides are parsed, so neither the order of the keys nor the spelling of a number such as
    // 6e-05 matters.
    EXPECT_EQ(nlohmann::json::parse(StoredPool()), nlohmann::json::parse(c.poolAfterEach[i])) << "after revenue " << i;
  }

  std::vector<platform::AnalyticsEvent> impressions;
  for (const auto& e : firebase().events())
    if (e.name == "ad_impression") impressions.push_back(e);
  // Must hold before the loop, which reads the expected values by the same index.
  ASSERT_EQ(impressions.size(), c.reported.size());
  for (size_t i = 0; i < impressions.size(); ++i) {
    const auto& p = impressions[i].parameters;
    ASSERT_EQ(p.size(), 6u);
    const std::vector<std::string> names{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
    // The order of the parameters is checked as well as their names; the lookups by index below
    // rely on it.
    for (size_t k = 0; k < names.size(); ++k) EXPECT_EQ(p[k].name, names[k]);
    EXPECT_EQ(std::get<std::string>(p[0].value), "AppLovin");
    EXPECT_EQ(std::get<std::string>(p[1].value), "NetA");
    // Compared without tolerance. The expected sums in the table are therefore written in the
    // order of the calculation, new revenue plus pool, because another order could round
    // differently.
    EXPECT_EQ(std::get<double>(p[4].value), c.reported[i]);
    EXPECT_EQ(std::get<std::string>(p[5].value), "USD");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pools, AdsRevenuePool,
    ::testing::Values(
        PoolCase{"ThirdRevenueReachesTheThreshold",
                 "",
                 {{AdFormat::Interstitial, 0.00004, "US"},
                  {AdFormat::Interstitial, 0.00004, "US"},
                  {AdFormat::Interstitial, 0.00005, "US"}},
                 {R"({"INTERNetAUS":4e-05})", R"({"INTERNetAUS":8e-05})", "{}"},
                 {0.00005 + (0.00004 + 0.00004)}},
        PoolCase{"ThresholdItselfIsReportedAtOnce", "", {{AdFormat::Rewarded, 0.0001, "US"}}, {"{}"}, {0.0001}},
        PoolCase{"LargeRevenueLeavesOtherPoolsAlone",
                 R"({"INTERNetAUS":5e-05})",
                 {{AdFormat::Rewarded, 0.002, "US"}},
                 {R"({"INTERNetAUS":5e-05})"},
                 {0.002}},
        PoolCase{"CountriesPoolSeparately",
                 "",
                 {{AdFormat::Interstitial, 0.00006, "US"}, {AdFormat::Interstitial, 0.00006, "FR"}},
                 {R"({"INTERNetAUS":6e-05})", R"({"INTERNetAUS":6e-05,"INTERNetAFR":6e-05})"},
                 {}},
        PoolCase{"FormatsPoolSeparately",
                 "",
                 {{AdFormat::Interstitial, 0.00006, "US"}, {AdFormat::Rewarded, 0.00006, "US"}},
                 {R"({"INTERNetAUS":6e-05})", R"({"INTERNetAUS":6e-05,"REWARDEDNetAUS":6e-05})"},
                 {}},
        PoolCase{"AnEarlierRunsPoolCounts",
                 R"({"INTERNetAUS":6e-05})",
                 {{AdFormat::Interstitial, 0.00005, "US"}},
                 {"{}"},
                 {0.00005 + 0.00006}},
        PoolCase{"AnUnreadablePoolStartsEmpty",
                 "not json",
                 {{AdFormat::Interstitial, 0.00002, "US"}},
                 {R"({"INTERNetAUS":2e-05})"},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ThePoolSurvivesARestart) {
  Boot();
  Ready();
  Paid(AdFormat::Interstitial, kInter, 0.00006);
  // 0.00006 is below the limit, so it is stored and not yet reported.
  ASSERT_TRUE(firebase().events().empty());

  // A new run on the same store.
  engine.reset();
  // The old engine is destroyed before the new one is made, and only the store carries over.
  engine = std::make_unique<platform::Engine>();
  Script();
  Boot();
  Ready();
  // The pool is back in memory after start-up, before any new revenue arrives.
  EXPECT_EQ(ads->tooSmallRevenues().at("INTERNetAUS"), 0.00006);
  Paid(AdFormat::Interstitial, kInter, 0.00005);
  ASSERT_EQ(firebase().events().size(), 1u);
  // Index 4 is the "value" parameter. The new 0.00005 and the stored 0.00006 reach the limit
  // together and go out as one event.
  EXPECT_EQ(std::get<double>(firebase().events()[0].parameters[4].value), 0.00005 + 0.00006);
  EXPECT_EQ(StoredPool(), "{}");
}

TEST_F(AdsTest, RevenueRecordCarriesTheImpressionForAnalytics) {
  Boot();
  Ready("JP");
  platform::AdInfo info;
  // Differs from the unit passed as the argument, to show that the record takes the id from the ad
  // info.
  info.adUnitIdentifier = "unit-from-info";
  info.adFormat = "INTER";
  info.networkName = "NetB";
  info.networkPlacement = "np-7";
  info.placement = "pl-7";
  info.creativeIdentifier = "cr-7";
  info.revenue = 0.1234567890123;

  const AnalyticsManager::AdData record = ads->OnAdRevenuePaidEvent("argument-unit", info);
  // The record holds a float, so the expected value is narrowed in the same way; comparing with
  // the double would fail.
  EXPECT_EQ(record.revenue, static_cast<float>(0.1234567890123));
  EXPECT_EQ(record.country_code, "JP");
  // The currency is left unset in this record, unlike in the Firebase event, which names USD.
  EXPECT_FALSE(record.currency.has_value());
  EXPECT_EQ(record.network_name, "NetB");
  EXPECT_EQ(record.ad_unit_id, "unit-from-info");
  EXPECT_EQ(record.network_placement, "np-7");
  EXPECT_EQ(record.placement, "pl-7");
  EXPECT_EQ(record.creative_id, "cr-7");
}

TEST_F(AdsTest, AdEventsReachTheAnalyticsSession) {
  config->UseBanners = true;
  config->AndroidBanner = kBanner;
  AnalyticsManager* analytics = nullptr;
  // The analytics component has to exist before the ads manager starts; Boot fills the pointer.
  beforeAds = [&](platform::GameObject& root) { analytics = root.AddComponent<AnalyticsManager>(); };
  Boot();
  ASSERT_NE(analytics, nullptr);
  InterstitialReady();
  ASSERT_TRUE(ads->ShowInterstitial());
  Frames(2);
  Inject(AdFormat::Interstitial, AdEventKind::Clicked, kInter);
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  Loaded(AdFormat::Rewarded, kRewarded);
  ASSERT_TRUE(ads->ShowRewarded([](bool) {}));
  Frames(2);
  Inject(AdFormat::Rewarded, AdEventKind::Clicked, kRewarded);
  Inject(AdFormat::Rewarded, AdEventKind::Closed, kRewarded);
  Loaded(AdFormat::Banner, kBanner);
  // Each banner load counts as a show, so loading twice gives banner_show 2 below.
  Loaded(AdFormat::Banner, kBanner);
  Inject(AdFormat::Banner, AdEventKind::Clicked, kBanner);
  Paid(AdFormat::Banner, kBanner, 0.00002);

  const AnalyticsManager::SessionData* session = analytics->session();
  ASSERT_NE(session, nullptr);
  // The full map is compared, so an event counted under any other name fails the test too.
  const AnalyticsManager::EventCounters expected{{"interstitial_show", 1}, {"interstitial_click", 1},
                                                 {"rewarded_show", 1},     {"rewarded_click", 1},
                                                 {"banner_show", 2},       {"banner_click", 1}};
  EXPECT_EQ(session->events, expected);
  // One record per paid impression: the SDK pays on every display.
  ASSERT_EQ(session->ads_interstitial.size(), 1u);
  ASSERT_EQ(session->ads_rewarded.size(), 1u);
  ASSERT_EQ(session->ads_banner.size(), 1u);
  EXPECT_EQ(session->ads_interstitial[0].ad_unit_id, kInter);
  EXPECT_EQ(session->ads_interstitial[0].country_code, "US");
  EXPECT_EQ(session->ads_rewarded[0].network_name, "NetA");
  // The session keeps the revenue as a float, while the pool on the next line keeps the full
  // double.
  EXPECT_EQ(session->ads_banner[0].revenue, 0.00002f);
  EXPECT_EQ(nlohmann::json::parse(StoredPool()).at("BANNERNetAUS"), 0.00002);
}

TEST_F(AdsTest, DebugLogErrorPrefixesTheMessage) {
  // Needs no Boot: the method is static and logs without a started manager.
  AdsManager::DebugLogError("something broke");
  AdsManager::DebugLogError("");
  EXPECT_TRUE(log.Contains("[Tessarel - Ads] something broke"));
  EXPECT_TRUE(log.Contains("[Tessarel - Ads] "));
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
