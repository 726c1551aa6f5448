// Interstitials and rewarded ads go one path from load to close: each format's table row must reach its own
// SDK calls, counters and analytics records, and never the other format's.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/toolkit/online/ads/AdsTestSupport.h"
#include "toolkit/online/AnalyticsManager.h"

namespace Qorvin::Tessarel::test {
namespace {

// One row describes a format from both sides: what it must cause itself, and in the last four
// fields the unit, load call and counter of the other format, which must stay untouched.
struct FullscreenCase {
  const char* name;
  AdFormat format;
  const char* unit;
  // The name under which the mediation SDK records the load, as counted by Calls.
  const char* loadCall;
  const char* countKey;
  const char* showEvent;
  const char* clickEvent;
  // What the game's callback hears when the ad closes without a reward, and when it fails to show.
  const char* closedAnswer;
  const char* failedAnswer;
  AdFormat other;
  const char* otherUnit;
  const char* otherLoadCall;
  const char* otherCountKey;
};
void PrintTo(const FullscreenCase& c, std::ostream* os) { *os << c.name; }

// The interstitial callback takes no argument, so a close and a failed display both read "done";
// the tests tell them apart by the stored counter and the load calls.
const FullscreenCase kInterstitialCase{"Interstitial",
                                       AdFormat::Interstitial,
                                       kInter,
                                       "LoadInterstitial",
                                       QVDataManager::INTERSTITIALS_NB,
                                       "interstitial_show",
                                       "interstitial_click",
                                       "done",
                                       "done",
                                       AdFormat::Rewarded,
                                       kRewarded,
                                       "LoadRewardedAd",
                                       QVDataManager::REWARDEDS_NB};
// Mirrors the interstitial row. No reward is injected in these tests, so a rewarded callback hears
// false after a close as well as after a failure.
const FullscreenCase kRewardedCase{"Rewarded",
                                   AdFormat::Rewarded,
                                   kRewarded,
                                   "LoadRewardedAd",
                                   QVDataManager::REWARDEDS_NB,
                                   "rewarded_show",
                                   "rewarded_click",
                                   "not earned",
                                   "not earned",
                                   AdFormat::Interstitial,
                                   kInter,
                                   "LoadInterstitial",
                                   QVDataManager::INTERSTITIALS_NB};

class FullscreenAds : public AdsTest, public ::testing::WithParamInterface<FullscreenCase> {
 protected:
  // Asks for an ad of that format; the callback's answers land in answers.
  bool Accept(AdFormat format) {
    // Both callbacks push into the same list, so answers also keeps the order in which requests of
    // different formats were answered.
    if (format == AdFormat::Interstitial) return ads->ShowInterstitial([this] { answers.push_back("done"); });
    return ads->ShowRewarded([this](bool earned) { answers.push_back(earned ? "earned" : "not earned"); });
  }
  bool Visible(AdFormat format) const {
    return format == AdFormat::Interstitial ? ads->interstitialVisible() : ads->rewardedVisible();
  }
  // Gives 0 both when there is no session and when the event was not recorded in it.
  int Counter(const char* name) const {
    const AnalyticsManager::SessionData* session = analytics->session();
    if (!session) return 0;
    for (const auto& [event, count] : session->events)
      if (event == name) return count;
    return 0;
  }
  // Counts the per-ad records of the session, which are kept apart from the named events that
  // Counter reads.
  size_t Records(AdFormat format) const {
    const AnalyticsManager::SessionData* session = analytics->session();
    if (!session) return 0;
    return format == AdFormat::Interstitial ? session->ads_interstitial.size() : session->ads_rewarded.size();
  }

  // Both formats loaded, the run's first interstitial request spent.
  void BothReady() {
    // Has to be set before Boot, which runs it while building the hub, ahead of the ads manager.
    // Tests that call Boot without BothReady leave analytics null.
    beforeAds = [this](platform::GameObject& root) { analytics = root.AddComponent<AnalyticsManager>(); };
    Boot();
    // The first interstitial request of a run is refused, so it is used up here; otherwise the
    // first Accept of an interstitial would fail.
    InterstitialReady();
    Loaded(AdFormat::Rewarded, kRewarded);
  }

  AnalyticsManager* analytics = nullptr;
  std::vector<std::string> answers;
};

TEST_P(FullscreenAds, AFailedLoadIsRetriedAfterTwoSecondsOfGameTime) {
  const FullscreenCase& c = GetParam();
  Boot();
  Ready();
  ASSERT_EQ(Calls(c.loadCall), 1);
  // On each pass the count must equal attempt until the retry. On the second pass, for example,
  // two loads are recorded before it and three after. Repeating the failure also shows that the
  // wait does not grow over three attempts.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    Inject(c.format, AdEventKind::LoadFailed, c.unit);
    platform::Time::SetTimeScale(0.0f);
    Seconds(5);
    EXPECT_EQ(Calls(c.loadCall), attempt) << "no retry while game time stands still";
    platform::Time::SetTimeScale(1.0f);
    // 1.8 seconds stay under the two-second wait, and the further 0.4 bring it to 2.2, just past
    // it.
    Seconds(1.8);
    EXPECT_EQ(Calls(c.loadCall), attempt);
    Seconds(0.4);
    EXPECT_EQ(Calls(c.loadCall), attempt + 1);
  }
  EXPECT_EQ(Calls(c.otherLoadCall), 1) << "the other format's loads are its own";
}

TEST_P(FullscreenAds, ADisplayCountsAndReportsOnlyItsOwnFormat) {
  const FullscreenCase& c = GetParam();
  BothReady();
  ASSERT_NE(analytics, nullptr);
  ASSERT_TRUE(Accept(c.format));
  // Checked before any frame runs: the music stops with the accepted request, not with the
  // display.
  EXPECT_TRUE(MusicPaused());
  Frames(2);  // the SDK displays the ad and pays for it
  EXPECT_TRUE(Visible(c.format));
  EXPECT_FALSE(Visible(c.other));
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
  Inject(c.format, AdEventKind::Clicked, c.unit);

  EXPECT_EQ(Stored(c.countKey), 1);
  EXPECT_EQ(Stored(c.otherCountKey), 0);
  EXPECT_EQ(Counter(c.showEvent), 1);
  EXPECT_EQ(Counter(c.clickEvent), 1);
  EXPECT_EQ(Records(c.format), 1u);
  EXPECT_EQ(Records(c.other), 0u);
  // Exactly the show and the click. Asserting the total catches events whose names the row does
  // not list.
  ASSERT_EQ(analytics->session()->events.size(), 2u) << "no event of the other format";

  Inject(c.format, AdEventKind::Closed, c.unit);
  EXPECT_FALSE(Visible(c.format));
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_FALSE(MusicPaused());
  EXPECT_EQ(answers, std::vector<std::string>{c.closedAnswer});
}

TEST_P(FullscreenAds, EveryCloseAndEveryDisplayFailureLoadsTheNextAdAtOnce) {
  const FullscreenCase& c = GetParam();
  BothReady();
  // Taken after both formats have loaded, so the expectations below count only the loads that
  // follow.
  const int loads = Calls(c.loadCall);
  const int otherLoads = Calls(c.otherLoadCall);

  ASSERT_TRUE(Accept(c.format));
  Frames(2);
  EXPECT_EQ(Calls(c.loadCall), loads) << "nothing loads while the ad is on screen";
  Inject(c.format, AdEventKind::Closed, c.unit);
  EXPECT_EQ(Calls(c.loadCall), loads + 1);
  // Longer than the two-second retry wait, so a retry wrongly started by the close would show up
  // as one load more.
  Seconds(3);
  EXPECT_EQ(Calls(c.loadCall), loads + 1) << "a close is no failed load: no retry follows";

  // The other format on screen makes the SDK refuse this one.
  Loaded(c.format, c.unit);
  ASSERT_TRUE(Accept(c.other));
  Frames(2);
  ASSERT_TRUE(Visible(c.other));
  // The request is still accepted while the other ad is up; the refusal comes later from the SDK,
  // as a failed display within the next frames.
  ASSERT_TRUE(Accept(c.format));
  Frames(2);
  // One load came from the close and one from the failed display.
  EXPECT_EQ(Calls(c.loadCall), loads + 2);
  EXPECT_EQ(answers, (std::vector<std::string>{c.closedAnswer, c.failedAnswer}));
  EXPECT_EQ(Stored(c.countKey), 1) << "a failed display is not counted";
  EXPECT_TRUE(MusicPaused()) << "the other ad still plays";
  Seconds(3);
  EXPECT_EQ(Calls(c.loadCall), loads + 2);

  Inject(c.other, AdEventKind::Closed, c.otherUnit);
  EXPECT_EQ(Calls(c.otherLoadCall), otherLoads + 1);
  EXPECT_EQ(Calls(c.loadCall), loads + 2) << "the other format's close loads only its own";
  EXPECT_FALSE(MusicPaused());
  // The third answer belongs to the other format's own callback; the failed request is not
  // answered again.
  EXPECT_EQ(answers.size(), 3u);
}

TEST_P(FullscreenAds, AShowTheSdkDropsEndsAsAFailedDisplayAndFreesItsFormat) {
  const FullscreenCase& c = GetParam();
  BothReady();
  // Changes only the drop rate on a copy of the current settings. At 1 the shows are dropped, at 0
  // they go through again.
  const auto dropping = [](double rate) {
    platform::AdNetworkSettings s = max().settings();
    s.dropRate = rate;
    max().SetSettings(s);
  };
  const int loads = Calls(c.loadCall);

  // The network swallows the show: no display, no failure, no close.
  dropping(1.0);
  ASSERT_TRUE(Accept(c.format));
  // Stops half a second before the bound; the one second that follows ends half a second past it.
  Seconds(AdsManager::SHOW_ANSWER_TIMEOUT - 0.5f);
  EXPECT_TRUE(answers.empty()) << "still within the bound";
  EXPECT_TRUE(MusicPaused());
  Seconds(1.0);
  EXPECT_EQ(answers, std::vector<std::string>{c.failedAnswer});
  EXPECT_FALSE(MusicPaused());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(Calls(c.loadCall), loads + 1) << "the swallowed ad is spent: the next one loads";
  EXPECT_TRUE(log.Contains("show never answered: ended as a failed display"));

  // Displayed, then never closed: game time comes back with the bound.
  dropping(0.0);
  Loaded(c.format, c.unit);
  // Accepted only because the timeout released the format; a show still held as pending would
  // block it.
  ASSERT_TRUE(Accept(c.format)) << "the next request of the format is accepted";
  Frames(2);
  ASSERT_TRUE(Visible(c.format));
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
  // Game time stands at zero while the ad is up, so this bound cannot be measured in scaled time.
  Seconds(AdsManager::SHOW_CLOSE_TIMEOUT + 1.0f);
  EXPECT_EQ(answers, (std::vector<std::string>{c.failedAnswer, c.failedAnswer}));
  EXPECT_FALSE(Visible(c.format));
  EXPECT_FALSE(MusicPaused());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
  // Its close, late as it is, answers no one twice.
  max().CloseShowingAd();
  Frames(2);
  // The timeout already used up the callback, so the late close must leave both the answers and
  // the time scale alone.
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);

  // A load answer for the format while its show never came up: the show was dropped.
  Loaded(c.format, c.unit);
  dropping(1.0);
  ASSERT_TRUE(Accept(c.format));
  Frames(2);
  // Only a few frames have passed since the request, so the third answer comes from this load
  // event and not from the timeout.
  Loaded(c.format, c.unit);
  EXPECT_EQ(answers.size(), 3u);
  EXPECT_FALSE(MusicPaused());
  dropping(0.0);
  ASSERT_TRUE(Accept(c.format)) << "the ad of that answer shows";
  Frames(2);
  EXPECT_TRUE(Visible(c.format));
  Inject(c.format, AdEventKind::Closed, c.unit);
  EXPECT_EQ(answers.back(), c.closedAnswer);
  EXPECT_FALSE(MusicPaused());
}

TEST_P(FullscreenAds, AnAdOnItsWayOrOnScreenIsNotEndedEarly) {
  const FullscreenCase& c = GetParam();
  BothReady();
  ASSERT_TRUE(Accept(c.format));
  Frames(2);
  // From the display on, the short bound for an unanswered show no longer applies, which is why
  // three times its length may pass below.
  ASSERT_TRUE(Visible(c.format));
  // A long watch, a stay in the background, and a load answer of the format while the ad is up.
  Seconds(AdsManager::SHOW_ANSWER_TIMEOUT * 3);
  // The whole hour arrives in a single engine step, and the ad must still be up with its callback
  // waiting.
  engine->Step(3600.0);
  // The same event ended a show that never came up in the test above; with the ad visible it must
  // change nothing.
  Loaded(c.format, c.unit);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(Visible(c.format));
  EXPECT_TRUE(MusicPaused());
  Inject(c.format, AdEventKind::Closed, c.unit);
  EXPECT_EQ(answers, std::vector<std::string>{c.closedAnswer});
}

INSTANTIATE_TEST_SUITE_P(Formats, FullscreenAds, ::testing::Values(kInterstitialCase, kRewardedCase),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Qorvin::Tessarel::test
