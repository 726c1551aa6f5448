// Rewarded ads: readiness, the earned flag, the interstitial restart rule and the held callback.

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/toolkit/online/ads/AdsTestSupport.h"

namespace Qorvin::Tessarel::test {
namespace {

using Override = AdsManager::BooleanOverride;

// A refused request is still answered: the callback gets false from inside ShowRewarded, both
// before the SDK is ready and when it is ready with nothing loaded. Game code that waits for the
// callback therefore never hangs on a refusal.
TEST_F(AdsTest, NoRewardedAdReadyAnswersFalseAtOnce) {
  Boot();
  std::vector<bool> answers;
  EXPECT_FALSE(ads->IsRewardedAdReady()) << "before the SDK is ready";
  EXPECT_FALSE(ads->ShowRewarded([&](bool earned) { answers.push_back(earned); }));
  Ready();
  EXPECT_FALSE(ads->IsRewardedAdReady()) << "nothing loaded yet";
  EXPECT_FALSE(ads->IsRewardBasedVideo());
  EXPECT_FALSE(ads->ShowRewarded([&](bool earned) { answers.push_back(earned); }));
  // No frame runs between the second refusal and this check, so an answer that was queued for a
  // later frame would be missing here.
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_EQ(Calls("ShowRewardedAd"), 0);
  EXPECT_FALSE(MusicPaused());
  EXPECT_FALSE(ads->ShowRewarded({})) << "an empty callback is never called";

  Loaded(AdFormat::Rewarded, kRewarded);
  EXPECT_TRUE(ads->IsRewardedAdReady());
  EXPECT_TRUE(ads->IsRewardBasedVideo());
}

// The length of rewardEvents is also the number of ads shown in the case: {true, false} shows two
// ads, and only the first one sends a reward event.
struct RewardCase {
  const char* name;
  std::vector<bool> rewardEvents;  // per ad, in order: a reward event before its close
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class RewardedOutcome : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

// The reward event only marks the ad as earned; the close delivers the answer. In EarnedThenNot
// the first close answers true and the second must answer false, which fails if the mark from the
// first ad survives into the next one.
TEST_P(RewardedOutcome, TheCallbackGetsTheEarnedFlagAtClose) {
  const RewardCase& c = GetParam();
  Boot();
  RewardedReady();
  std::vector<bool> answers;
  for (size_t i = 0; i < c.rewardEvents.size(); ++i) {
    // RewardedReady provides the first ad only. A shown ad is used up, so each later round loads
    // another before it asks.
    if (i > 0) Loaded(AdFormat::Rewarded, kRewarded);
    ASSERT_TRUE(ads->ShowRewarded([&](bool earned) { answers.push_back(earned); }));
    const auto show = max().record().Last("ShowRewardedAd");
    ASSERT_TRUE(show.has_value());
    EXPECT_EQ(show->arg("adUnitId"), kRewarded);
    EXPECT_EQ(show->arg("placement"), "");
    Frames(2);
    EXPECT_TRUE(ads->rewardedVisible());
    if (c.rewardEvents[i]) Inject(AdFormat::Rewarded, AdEventKind::ReceivedReward, kRewarded);
    // With i earlier ads closed there are exactly i answers, so in the second round the list must
    // still have size 1 after the reward event.
    EXPECT_EQ(answers.size(), i) << "nothing before the close";
    Inject(AdFormat::Rewarded, AdEventKind::Closed, kRewarded);
    EXPECT_FALSE(ads->rewardedVisible());
  }
  EXPECT_EQ(answers, c.rewardEvents);
  // The stored count goes up for each closed ad, earned or not: ClosedEarly expects 1 and
  // EarnedThenNot expects 2.
  EXPECT_EQ(Stored(QVDataManager::REWARDEDS_NB), static_cast<int>(c.rewardEvents.size()));
  EXPECT_FALSE(MusicPaused());
}

// The lambda turns the case name into the test name suffix, so names must be unique and made of
// characters GoogleTest accepts there, with no blanks or dashes.
INSTANTIATE_TEST_SUITE_P(Rewards, RewardedOutcome,
                         ::testing::Values(RewardCase{"Earned", {true}}, RewardCase{"ClosedEarly", {false}},
                                           RewardCase{"EarnedThenNot", {true, false}},
                                           RewardCase{"NotThenEarned", {false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first three flags are the inputs of the rule and restarts is the expected result. The
// override is set on the manager itself, the other two go through the config before Boot.
struct RestartCase {
  const char* name;
  bool rewardedResetDelay;
  Override override;
  bool firstLaunchDelay;
  bool restarts;
};
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class RewardedRestartRule : public AdsTest, public ::testing::WithParamInterface<RestartCase> {};

// An interstitial closes, five seconds later a rewarded ad closes: does the interstitial wait start again?
TEST_P(RewardedRestartRule, ARewardedCloseRestartsTheInterstitialDelayByTheTable) {
  const RestartCase& c = GetParam();
  config->InterstitialInterval = 20.0f;
  config->rewardedResetDelay = c.rewardedResetDelay;
  config->useCustomFirstInterDelay = c.firstLaunchDelay;
  config->firstInterstitialDelay = 300.0f;
  Boot();
  ads->rewardedResetDelayOverride = c.override;
  InterstitialReady();
  Loaded(AdFormat::Rewarded, kRewarded);
  // In the ordinary cases the 20 second interval is waited out and one interstitial is shown and
  // closed, so the normal countdown is the one under test. With the first-launch delay no
  // interstitial is shown, and the 300 second countdown is still running when the rewarded ad
  // closes.
  if (!c.firstLaunchDelay) {
    Seconds(20.5);
    ASSERT_TRUE(ads->ShowInterstitial());
    Frames(2);
    Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  }
  // This is read before the five seconds pass, so it predicts the untouched countdown: a delay of
  // 20 here means 15 if it is kept and 20 if it is restarted.
  const float expectedIfKept = ads->delayInterstitial() - 5.0f;
  Seconds(5);
  ASSERT_TRUE(ads->ShowRewarded([](bool) {}));
  Frames(2);
  Inject(AdFormat::Rewarded, AdEventKind::Closed, kRewarded);
  const float restartValue = c.firstLaunchDelay ? 300.0f : 20.0f;
  if (c.restarts) {
    EXPECT_NEAR(ads->delayInterstitial(), restartValue, 0.05f);
  } else {
    // The prediction covers the five seconds but not the two frames that follow, so the tolerance
    // is wider than for a restart, which is read right after the close.
    EXPECT_NEAR(ads->delayInterstitial(), expectedIfKept, 0.2f);
  }
}

// The first six rows cross the config switch with the three override values: True and False win
// over the switch, and NoOverride leaves the decision to it. The last two rows ask for a restart
// in both ways and still expect none.
INSTANTIATE_TEST_SUITE_P(Table, RewardedRestartRule,
                         ::testing::Values(RestartCase{"OffNoOverride", false, Override::NoOverride, false, false},
                                           RestartCase{"OffOverrideTrue", false, Override::True, false, true},
                                           RestartCase{"OffOverrideFalse", false, Override::False, false, false},
                                           RestartCase{"OnNoOverride", true, Override::NoOverride, false, true},
                                           RestartCase{"OnOverrideTrue", true, Override::True, false, true},
                                           RestartCase{"OnOverrideFalse", true, Override::False, false, false},
                                           // The first-launch countdown is never restarted by a rewarded ad.
                                           RestartCase{"FirstLaunchOn", true, Override::NoOverride, true, false},
                                           RestartCase{"FirstLaunchOverrideTrue", false, Override::True, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An exception from game code must not leave the close handling half done: its text goes to the
// log, the music comes back and the interstitial delay starts again.
TEST_F(AdsTest, AThrowingRewardedCallbackIsLoggedAndTheRestartRuleStillApplies) {
  config->InterstitialInterval = 20.0f;
  config->rewardedResetDelay = true;
  Boot();
  RewardedReady();
  Seconds(21);
  // The delay has run out by now, so the 20 seconds expected at the end can only come from the
  // restart.
  ASSERT_LE(ads->delayInterstitial(), 0.0f);
  ASSERT_TRUE(ads->ShowRewarded([](bool) { throw std::runtime_error("no reward today"); }));
  Frames(2);
  Inject(AdFormat::Rewarded, AdEventKind::Closed, kRewarded);
  EXPECT_TRUE(log.Contains("[Tessarel - Ads] Error during rewarded end callback: no reward today"));
  EXPECT_FALSE(MusicPaused());
  EXPECT_NEAR(ads->delayInterstitial(), 20.0f, 0.05f);
}

// A rewarded ad accepted while an interstitial is on screen has to end on its own failure, without
// touching the pause that belongs to the interstitial.
TEST_F(AdsTest, ADisplayFailureAnswersTheWaitingRewardedWithFalseOnce) {
  Boot();
  InterstitialReady();
  Loaded(AdFormat::Rewarded, kRewarded);
  int interstitialDone = 0;
  ASSERT_TRUE(ads->ShowInterstitial([&] { ++interstitialDone; }));
  Frames(2);

  // The SDK cannot show a second full-screen ad: the rewarded ad fails to display.
  std::vector<bool> answers;
  // The setup has already loaded ads, so the check below compares against this count: the failure
  // must ask for exactly one replacement.
  const int loads = Calls("LoadRewardedAd");
  ASSERT_TRUE(ads->ShowRewarded([&](bool earned) { answers.push_back(earned); }));
  Frames(2);
  ASSERT_EQ(max().record().Count("rewarded.onAdDisplayFailed"), 1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(Calls("LoadRewardedAd"), loads + 1);
  EXPECT_EQ(Stored(QVDataManager::REWARDEDS_NB), 0);
  EXPECT_TRUE(MusicPaused()) << "the interstitial on screen keeps the music paused";

  // A reward and a close that come late pay nothing to anyone.
  Inject(AdFormat::Rewarded, AdEventKind::ReceivedReward, kRewarded);
  Inject(AdFormat::Rewarded, AdEventKind::Closed, kRewarded);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f) << "the interstitial keeps the game still";

  Inject(AdFormat::Interstitial, AdEventKind::Closed, kInter);
  EXPECT_EQ(interstitialDone, 1);
  EXPECT_FALSE(MusicPaused());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(AdsTest, TheRewardReachesOnlyTheActionThatAskedForIt) {
  Boot();
  RewardedReady();
  std::vector<std::string> answers;
  ASSERT_TRUE(
      ads->ShowRewarded([&](bool earned) { answers.push_back(std::string("skip:") + (earned ? "yes" : "no")); }));
  // Another button asks while the first ad is on its way: refused, and the first keeps its callback.
  EXPECT_FALSE(
      ads->ShowRewarded([&](bool earned) { answers.push_back(std::string("slot:") + (earned ? "yes" : "no")); }));
  Frames(2);
  Inject(AdFormat::Rewarded, AdEventKind::ReceivedReward, kRewarded);
  Inject(AdFormat::Rewarded, AdEventKind::Closed, kRewarded);
  // A repeated close must not pay again.
  Inject(AdFormat::Rewarded, AdEventKind::Closed, kRewarded);
  // The order shows when each answer came: the refused request was answered inside its own call,
  // before the accepted one was answered at its close.
  EXPECT_EQ(answers, (std::vector<std::string>{"slot:no", "skip:yes"}));
}

// Calling an empty std::function throws std::bad_function_call. As errors from the callback are
// logged, the empty error log shows that the close skips the call.
TEST_F(AdsTest, AnAcceptedRewardedWithoutCallbackClosesQuietly) {
  Boot();
  RewardedReady();
  ASSERT_TRUE(ads->ShowRewarded({}));
  Frames(2);
  Inject(AdFormat::Rewarded, AdEventKind::ReceivedReward, kRewarded);
  Inject(AdFormat::Rewarded, AdEventKind::Closed, kRewarded);
  EXPECT_TRUE(log.texts(platform::LogLevel::Error).empty());
  EXPECT_FALSE(MusicPaused());
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
