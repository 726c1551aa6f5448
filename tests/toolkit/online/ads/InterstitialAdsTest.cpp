// Interstitials: the first-request gate, the delays, the show, the close, retries, pre-bid and failures.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>

#include "tests/toolkit/online/ads/AdsTestSupport.h"

namespace Qorvin::Tessarel::test {
namespace {

TEST_F(AdsTest, FirstInterstitialRequestOfTheRunIsRefused) {
  // The fixture sets the interval to zero, so tests about the wait have to configure one before
  // Boot.
  config->InterstitialInterval = 20.0f;
  Boot();
  int early = 0;
  // Before the SDK is ready every request answers at once; the first one also opens the gate.
  EXPECT_FALSE(ads->ShowInterstitial([&] { ++early; }));
  // A refused request still runs its callback, within the call, so a game that continues from the
  // callback is not left hanging.
  EXPECT_EQ(early, 1);

  Ready();
  Loaded(AdFormat::Interstitial, kInter);
  // One second more than the interval, so the countdown is over and only the gate could still
  // refuse.
  Seconds(21);
  int done = 0;
  ASSERT_TRUE(ads->ShowInterstitial([&] { ++done; }));
  EXPECT_EQ(done, 0) << "the callback waits for the close";
  // Looked up before any frame runs: without a delay argument the SDK call is made inside the
  // request itself.
  const auto show = max().record().Last("ShowInterstitial");
  ASSERT_TRUE(show.has_value());
  EXPECT_EQ(show->arg("adUnitId"), kInter);
  EXPECT_EQ(show->arg("placement"), "");
  EXPECT_EQ(show->arg("customData"), "");

  Frames(2);
  EXPECT_TRUE(ads->interstitialVisible());
  EXPECT_EQ(Stored(QVDataManager::INTERSTITIALS_NB), 1) << "counted at the display";
  const int loads = Calls("LoadInterstitial");
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(ads->interstitialVisible());
  EXPECT_EQ(Calls("LoadInterstitial"), loads + 1);
  // The tolerance covers the frames Inject runs after the close, during which the new countdown is
  // already falling.
  EXPECT_NEAR(ads->delayInterstitial(), 20.0f, 0.05f);
}

TEST_F(AdsTest, TheFirstRequestIsRefusedWhateverIsLoaded) {
  Boot();
  Ready();
  Loaded(AdFormat::Interstitial, kInter);
  EXPECT_TRUE(ads->IsInterstitialAdReady());
  // An ad is loaded, yet this still says no: IsInterstitialAdReady reports the loaded ad alone,
  // while IsInterstitial also takes the gate into account.
  EXPECT_FALSE(ads->IsInterstitial());
  int done = 0;
  // The interval is zero, an ad is loaded and force is set, so the first-request gate is the only
  // thing left to refuse. It is stronger than force.
  EXPECT_FALSE(ads->ShowInterstitial([&] { ++done; }, 0.0f, true));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Calls("ShowInterstitial"), 0);
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(MusicPaused());
  // The refused request opened the gate, with no new load and no waiting.
  EXPECT_TRUE(ads->IsInterstitial());
  EXPECT_TRUE(ads->ShowInterstitial([&] { ++done; }));
}

struct DelayCase {
  const char* name;
  int launchesBefore;
  bool useCustomFirstInterDelay;
  float firstInterstitialDelay;
  int displayedBefore;
  // Negative means no override; zero is a real value and removes the wait.
  float override;
  float expected;
};
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class InterstitialDelay : public AdsTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(InterstitialDelay, SetUpArmsTheDelayOfTheRule) {
  const DelayCase& c = GetParam();
  config->InterstitialInterval = 20.0f;
  config->useCustomFirstInterDelay = c.useCustomFirstInterDelay;
  config->firstInterstitialDelay = c.firstInterstitialDelay;
  // Both counters are stored before Boot, so the hub starts as if earlier runs had left them.
  ADataManager::SetInt(QVDataManager::PLAYER_LAUNCH_COUNT, c.launchesBefore);
  ADataManager::SetInt(QVDataManager::INTERSTITIALS_NB, c.displayedBefore);
  Boot();
  // Set before Ready because the delay is armed there; an override given later waits for the next
  // arming.
  ads->delayInterstitialOverride = c.override;
  Ready();
  // The first value is the rule's result and is exact. The second is the running countdown, which
  // has already lost the frames run by Ready.
  EXPECT_FLOAT_EQ(ads->GetInterstitialDelay(), c.expected);
  EXPECT_NEAR(ads->delayInterstitial(), c.expected, 0.05f);
}

// The first-launch delay needs no earlier launch, no earlier display, the custom flag and a delay
// above zero. With all four, 300 wins even over an override of 5. One stored display brings back
// the interval of 20, and with the flag off the override of 5 applies. An override of zero gives
// 0, not 20.
INSTANTIATE_TEST_SUITE_P(Rules, InterstitialDelay,
                         ::testing::Values(DelayCase{"Defaults", 0, false, 300.0f, 0, -1.0f, 20.0f},
                                           DelayCase{"FirstLaunchCustomDelay", 0, true, 300.0f, 0, -1.0f, 300.0f},
                                           DelayCase{"FirstLaunchBeatsTheOverride", 0, true, 300.0f, 0, 5.0f, 300.0f},
                                           DelayCase{"FirstLaunchAfterADisplay", 0, true, 300.0f, 1, -1.0f, 20.0f},
                                           DelayCase{"SecondLaunch", 1, true, 300.0f, 0, -1.0f, 20.0f},
                                           DelayCase{"NoFirstDelayConfigured", 0, true, 0.0f, 0, -1.0f, 20.0f},
                                           DelayCase{"CustomDelayOff", 0, false, 300.0f, 0, 5.0f, 5.0f},
                                           DelayCase{"OverrideZero", 3, false, 300.0f, 4, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountdownCase {
  const char* name;
  double realSeconds;
  float timeScale;
  bool force;
  bool accepted;
};
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }

class InterstitialCountdown : public AdsTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(InterstitialCountdown, TheDelayRunsOutInRealTime) {
  const CountdownCase& c = GetParam();
  config->InterstitialInterval = 20.0f;
  Boot();
  InterstitialReady();
  // Scaled only after the ad is loaded and the first request spent, so the case's scale applies to
  // the measured wait alone.
  platform::Time::SetTimeScale(c.timeScale);
  Seconds(c.realSeconds);
  int done = 0;
  EXPECT_EQ(ads->ShowInterstitial([&] { ++done; }, -1.0f, c.force), c.accepted);
  // A refusal answers at once, while an accepted request keeps its callback for a close that this
  // test does not inject.
  EXPECT_EQ(done, c.accepted ? 0 : 1);
  EXPECT_EQ(Calls("ShowInterstitial"), c.accepted ? 1 : 0);
}

// At a scale of 0.25 the 20.5 real seconds are only about 5.1 seconds of game time, and at zero
// none at all, yet both are accepted. TooEarlyForced shows that force skips a countdown still half
// full.
INSTANTIATE_TEST_SUITE_P(Times, InterstitialCountdown,
                         ::testing::Values(CountdownCase{"TooEarly", 10.0, 1.0f, false, false},
                                           CountdownCase{"TooEarlyForced", 10.0, 1.0f, true, true},
                                           CountdownCase{"AfterTheInterval", 20.5, 1.0f, false, true},
                                           CountdownCase{"WhileGameTimeStandsStill", 20.5, 0.0f, false, true},
                                           CountdownCase{"SlowedGameTime", 20.5, 0.25f, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, EveryCloseRearmsTheDelayAndTheOverrideCountsFromTheNextOne) {
  config->InterstitialInterval = 20.0f;
  Boot();
  InterstitialReady();
  Seconds(20.5);
  ASSERT_TRUE(ads->ShowInterstitial());
  Frames(2);
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  Loaded(AdFormat::Interstitial, kInter);

  // The debug window sets an override while the countdown runs: it waits for the next re-arm.
  const float left = ads->delayInterstitial();
  ads->delayInterstitialOverride = 5.0f;
  // Read again without a frame in between, so the value must be exactly the same: setting the
  // override does not touch the running countdown.
  EXPECT_FLOAT_EQ(ads->delayInterstitial(), left);
  Seconds(10);
  // Ten seconds would satisfy an override of 5, so the refusal shows that the old 20 seconds still
  // count. The next 10.5 bring the wait to 20.5.
  EXPECT_FALSE(ads->ShowInterstitial());
  Seconds(10.5);
  ASSERT_TRUE(ads->ShowInterstitial());
  Frames(2);
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  EXPECT_NEAR(ads->delayInterstitial(), 5.0f, 0.05f);

  ads->delayInterstitialOverride = -1.0f;
  // Arms the delay without a close. No frame follows, so the interval of 20 can be compared
  // without a tolerance, and the negative override is ignored.
  ads->ResetInterstitialDelay();
  EXPECT_FLOAT_EQ(ads->delayInterstitial(), 20.0f);
}

TEST_F(AdsTest, FirstLaunchDelayGivesWayToTheIntervalAfterTheFirstDisplay) {
  config->InterstitialInterval = 20.0f;
  config->useCustomFirstInterDelay = true;
  config->firstInterstitialDelay = 300.0f;
  Boot();
  InterstitialReady();
  EXPECT_TRUE(ads->ShouldUseFirstInterDelay());
  // Well past the interval of 20 but short of the first-launch 300, so the refusal can only come
  // from the longer delay.
  Seconds(100);
  EXPECT_FALSE(ads->ShowInterstitial());
  // Forced, because the delay would refuse it for another 200 seconds; the empty braces pass no
  // callback.
  ASSERT_TRUE(ads->ShowInterstitial({}, -1.0f, true));
  Frames(2);
  // The rule ends with the display, which raises the stored count, so the close that follows
  // already arms the ordinary interval.
  EXPECT_FALSE(ads->ShouldUseFirstInterDelay());
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  EXPECT_NEAR(ads->delayInterstitial(), 20.0f, 0.05f);
}

// A negative delay shows the ad with no overlay, zero puts the overlay up and shows at once, and a
// positive one puts the overlay up and shows after that many seconds.
struct ShowDelayCase {
  const char* name;
  float delay;
  bool overlay;
  int showsAtOnce;
};
void PrintTo(const ShowDelayCase& c, std::ostream* os) { *os << c.name; }

class InterstitialShowDelay : public AdsTest, public ::testing::WithParamInterface<ShowDelayCase> {};

TEST_P(InterstitialShowDelay, OverlayAndMomentOfTheShowFollowTheDelay) {
  const ShowDelayCase& c = GetParam();
  Boot();
  InterstitialReady();
  ASSERT_TRUE(ads->ShowInterstitial({}, c.delay));
  // No frame has run yet, so the overlay has to appear within the request.
  EXPECT_EQ(OverlayShown(), c.overlay);
  EXPECT_EQ(Calls("ShowInterstitial"), c.showsAtOnce);
  // The wait is game time: it stands still while the game does.
  platform::Time::SetTimeScale(0.0f);
  Seconds(5);
  EXPECT_EQ(Calls("ShowInterstitial"), c.showsAtOnce);
  platform::Time::SetTimeScale(1.0f);
  // For the delay of 2 this stops at 1.5 seconds and the next second passes it at 2.5. The cases
  // that showed at once only need to prove that no second show follows.
  Seconds(c.delay > 0 ? c.delay - 0.5 : 0.1);
  EXPECT_EQ(Calls("ShowInterstitial"), c.showsAtOnce);
  Seconds(1);
  EXPECT_EQ(Calls("ShowInterstitial"), 1);
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  EXPECT_FALSE(OverlayShown());
}

INSTANTIATE_TEST_SUITE_P(Delays, InterstitialShowDelay,
                         ::testing::Values(ShowDelayCase{"NoOverlay", -1.0f, false, 1},
                                           ShowDelayCase{"OverlayAtOnce", 0.0f, true, 1},
                                           ShowDelayCase{"OverlayThenTwoSeconds", 2.0f, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AThrowingInterstitialCallbackIsLoggedAndTheCloseCompletes) {
  config->InterstitialInterval = 20.0f;
  Boot();
  InterstitialReady();
  // A delay of zero brings up the overlay, so the test can also see that it is taken down, and
  // force skips the interval of 20.
  ASSERT_TRUE(ads->ShowInterstitial([] { throw std::runtime_error("boom"); }, 0.0f, true));
  Frames(2);
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  EXPECT_TRUE(log.Contains("[Tessarel - Ads] Error during interstitial end callback: boom"));
  // Resuming the music, hiding the overlay and arming the delay must all happen even though the
  // callback threw.
  EXPECT_FALSE(MusicPaused());
  EXPECT_FALSE(OverlayShown());
  EXPECT_NEAR(ads->delayInterstitial(), 20.0f, 0.05f);
}

TEST_F(AdsTest, AnInterstitialWithoutCallbackStillShows) {
  Boot();
  InterstitialReady();
  ASSERT_TRUE(ads->ShowInterstitial());
  Frames(2);
  EXPECT_TRUE(ads->interstitialVisible());
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  EXPECT_FALSE(ads->interstitialVisible());
  // Calling an empty std::function throws std::bad_function_call, so a close that ran the missing
  // callback unchecked would not end this quietly.
  EXPECT_TRUE(log.texts(platform::LogLevel::Error).empty());
}

TEST_F(AdsTest, ADisplayFailureAnswersTheWaitingInterstitialOnce) {
  Boot();
  InterstitialReady();
  Loaded(AdFormat::Rewarded, kRewarded);
  int rewardedAnswers = 0;
  // The rewarded ad goes up first and stays there, so the interstitial requested below meets an
  // occupied screen.
  ASSERT_TRUE(ads->ShowRewarded([&](bool) { ++rewardedAnswers; }));
  Frames(2);
  ASSERT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);

  // The SDK cannot show a second full-screen ad: the interstitial fails to display.
  int done = 0;
  const int loads = Calls("LoadInterstitial");
  ASSERT_TRUE(ads->ShowInterstitial([&] { ++done; }, 0.0f));
  EXPECT_TRUE(OverlayShown());
  Frames(2);
  // Confirms that the SDK really reported a failed display; the checks that follow would mean
  // little if the request had ended in another way.
  ASSERT_EQ(max().record().Count("interstitial.onAdDisplayFailed"), 1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(OverlayShown());
  // The failed ad is replaced at once, without the wait that follows a failed load.
  EXPECT_EQ(Calls("LoadInterstitial"), loads + 1);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f) << "the rewarded ad on screen keeps the game still";
  EXPECT_TRUE(MusicPaused()) << "the rewarded ad on screen keeps the music paused";
  EXPECT_EQ(Stored(QVDataManager::INTERSTITIALS_NB), 0);

  Inject(AdFormat::Rewarded, AdEventKind::Closed, kRewarded);
  EXPECT_EQ(rewardedAnswers, 1);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_FALSE(MusicPaused());

  // A late close of the failed interstitial runs nothing again and leaves time alone.
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  // The failure already used up the callback, so a close arriving for the same ad finds nothing
  // left to answer.
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(AdsTest, ARepeatedCloseRunsTheInterstitialCallbackOnce) {
  Boot();
  InterstitialReady();
  int done = 0;
  ASSERT_TRUE(ads->ShowInterstitial([&] { ++done; }));
  Frames(2);
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  // The first close takes the callback with it; the second must find none, or the game would
  // continue twice.
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  EXPECT_EQ(done, 1);
}

TEST_F(AdsTest, ARequestWhileAnInterstitialIsOnItsWayIsAnsweredAtOnce) {
  Boot();
  InterstitialReady();
  int first = 0, second = 0;
  // With a two-second delay this request is accepted but has not reached the SDK yet, which is the
  // state the second request has to meet.
  ASSERT_TRUE(ads->ShowInterstitial([&] { ++first; }, 2.0f));
  EXPECT_FALSE(ads->ShowInterstitial([&] { ++second; }));
  // The second caller is answered straight away and does not replace the first callback, which
  // still waits for its own close.
  EXPECT_EQ(second, 1);
  Seconds(2.5);
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // Two requests lead to a single show.
  EXPECT_EQ(Calls("ShowInterstitial"), 1);
}

struct PreBidCase {
  const char* name;
  AdFormat format;
  bool bidSucceeds;
};
void PrintTo(const PreBidCase& c, std::ostream* os) { *os << c.name; }

class AdsVideoPreBid : public AdsTest, public ::testing::WithParamInterface<PreBidCase> {};

TEST_P(AdsVideoPreBid, OnlyTheFirstLoadOfTheRunAsksForABid) {
  const PreBidCase& c = GetParam();
  const bool interstitial = c.format == AdFormat::Interstitial;
  const std::string unit = interstitial ? kInter : kRewarded;
  const char* loadCall = interstitial ? "LoadInterstitial" : "LoadRewardedAd";
  // Both slots are set whichever format is tested, so Ready starts two bids and the counts below
  // include the other format's.
  config->AmazonAndroidInterstitial = "amazon-inter";
  config->AmazonAndroidRewarded = "amazon-rewarded";
  Boot();
  Ready();

  ASSERT_EQ(bids().requestsInFlight().size(), 2u);
  // Relies on the interstitial bid being requested before the rewarded one.
  const auto request = bids().requestsInFlight()[interstitial ? 0 : 1];
  EXPECT_EQ(request->kind(), platform::PreBidAdKind::Video);
  EXPECT_EQ(request->width(), 320);
  EXPECT_EQ(request->height(), 480);
  EXPECT_EQ(request->slotId(), interstitial ? "amazon-inter" : "amazon-rewarded");
  EXPECT_EQ(request->networkInfo().mediation, platform::PreBidMediation::Max);
  EXPECT_EQ(bids().record().Count("LoadAd"), 2);
  EXPECT_EQ(Calls(loadCall), 0) << "the load waits for the bid";

  if (c.bidSucceeds)
    bids().InjectSuccess(request, platform::PreBidResponse{"amazon-slot", 320, 480, "bid-1", "p-1"});
  else
    bids().InjectFailure(request, platform::PreBidError{3, "no bid", "amazon-slot"});
  // Only this format's bid has been answered, so its load must go out without waiting for the
  // other, which stays in flight.
  Frames(2);
  EXPECT_EQ(Calls(loadCall), 1);
  const char* key = c.bidSucceeds ? "amazon_ad_response" : "amazon_ad_error";
  const auto extra = max().localExtraParameter(c.format, unit, key);
  ASSERT_TRUE(extra.has_value());
  if (c.bidSucceeds) {
    // std::get throws if the variant holds the other type, so this checks the kind of the stored
    // answer as well as its content.
    EXPECT_EQ(std::get<platform::PreBidResponse>(*extra).bidInfo, "bid-1");
  } else {
    EXPECT_EQ(std::get<platform::PreBidError>(*extra).message, "no bid");
  }

  // Later loads go straight to the mediation SDK.
  Inject(c.format, AdEventKind::LoadFailed, unit);
  // Just past the two-second retry wait, so the second load of the format has gone out.
  Seconds(2.2);
  EXPECT_EQ(Calls(loadCall), 2);
  // Still one request for each format: the retry loaded without asking for a new bid.
  EXPECT_EQ(bids().record().Count("CreateVideoAdRequest"), 2);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AdsVideoPreBid,
                         ::testing::Values(PreBidCase{"InterstitialBid", AdFormat::Interstitial, true},
                                           PreBidCase{"InterstitialNoBid", AdFormat::Interstitial, false},
                                           PreBidCase{"RewardedBid", AdFormat::Rewarded, true},
                                           PreBidCase{"RewardedNoBid", AdFormat::Rewarded, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, DisplaysCountTowardsTheWatchedMilestones) {
  // Both counters start one short of a milestone, so a single display of each format takes them to
  // 10 and 2.
  ADataManager::SetInt(QVDataManager::INTERSTITIALS_NB, 9);
  ADataManager::SetInt(QVDataManager::REWARDEDS_NB, 1);
  Boot();
  InterstitialReady();
  ASSERT_TRUE(ads->ShowInterstitial());
  Frames(2);
  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  // Loaded after the interstitial has closed, so the rewarded ad finds the screen free and its
  // display is counted.
  Loaded(AdFormat::Rewarded, kRewarded);
  ASSERT_TRUE(ads->ShowRewarded([](bool) {}));
  Frames(2);

  EXPECT_EQ(Stored(QVDataManager::INTERSTITIALS_NB), 10);
  EXPECT_EQ(Stored(QVDataManager::REWARDEDS_NB), 2);
  // The data manager keeps the milestone under its plain name, while the analytics event checked
  // below carries the prefix "qv_".
  EXPECT_TRUE(data->IsMmpEventSent("10_interstitials_watched"));
  EXPECT_TRUE(data->IsMmpEventSent("2_rewardeds_watched"));
  std::vector<std::string> names;
  for (const auto& e : firebase().events()) names.push_back(e.name);
  // Compared with exactly one, so a milestone reported twice fails as well as one not reported.
  EXPECT_EQ(std::count(names.begin(), names.end(), "qv_10_interstitials_watched"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "qv_2_rewardeds_watched"), 1);
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
