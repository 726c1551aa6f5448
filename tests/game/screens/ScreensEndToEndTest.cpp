// The win screen's multiplier, the lose screen and the upgrade screen played through the real qorvin executable, read
// back from the store, the SDK journal and the game trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "tests/support/GameRun.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kMutantKey = "CURRENCY_MUTANT1";
constexpr const char* kGhostKey = "SPELL_LEVEL_Ghost1";

// One run of the executable in its own data folder, on a simulated ad network of its own.
class GameRun : public Qorvin::test::GameRun {
 public:
  platform::test::CommandResult Play(const std::string& lines, double seconds, const std::string& network) {
    ads = network;
    return Qorvin::test::GameRun::Play(lines, seconds);
  }
};

// Floor 2 (Map1): the route loots the barrel in the alcove, then walks into the exit; the level is won at about
// 7.5 s, the multiplier game swings from about 10.7 s and its No Thanks button shows from about 12.7 s.
constexpr const char* kLootAndWin = R"({"at":1,"tap":"MenuHome/bPlay"}
{"at":2,"tap":"SelectGhost"}
{"at":3,"tap":"MenuSelectPower/bPlay"}
{"at":4,"walkTo":[0,12],"within":0.5,"timeout":20}
{"at":4,"walkTo":[6,14],"within":0.5,"timeout":20}
{"at":4,"walkTo":"TriggerEnd","within":0.5,"timeout":3}
)";

std::string LootWinThenTap(const char* button) {
  return std::string(kLootAndWin) + R"({"at":11.5,"tap":"MenuWin/WinMiniGame/bGetIt"}
{"at":16,"tap":"MenuWin/)" +
         button + "\"}\n";
}

constexpr const char* kAds = "fill=1,latency=0.1,length=0.5,reward=";

// The multiplier's needle as the player sees it. From the win the screen waits 2 s, shrinks its first panel in
// 0.5 s, waits 0.2 s and grows the game in 0.5 s; then the value runs from 0 to half the slider's maximum and
// back, one sweep every sliderSpeed seconds (both read from the win screen's template), all on game time.
struct Needle {
  double start = 0;  // game time at which it starts to swing
  double sweep = 0;
  double top = 0;

  double ValueAt(double t) const {
    const double phase = std::max(0.0, t - start) / sweep;
    const double into = phase - std::floor(phase);
    return (static_cast<long>(phase) % 2 == 0 ? into : 1.0 - into) * top;
  }
  // The game time at which the first sweep passes value.
  double TimeOf(double value) const { return start + value / top * sweep; }
  // The zones: x2 at both ends, x3 next to them, x5 in the middle.
  static int Multiplier(double v) {
    if (v < 0.25 || v > 0.75) return 2;
    if (v < 0.43 || v > 0.58) return 3;
    return 5;
  }
};

Needle NeedleOfTheWinScreen(double winTime) {
  std::ifstream in(fs::path(platform::test::ResourcesDir()) / "UI" / "MenuWin.template.json");
  const json screen = json::parse(in, nullptr, false);
  Needle needle;
  needle.start = winTime + 2.0 + 0.5 + 0.2 + 0.5;
  std::function<void(const json&)> visit = [&](const json& node) {
    for (const json& c : node.value("components", json::array())) {
      if (c.value("type", "") == "WinMiniGame") needle.sweep = c.value("sliderSpeed", 0.0);
      if (c.value("type", "") == "Slider") needle.top = c.value("maxValue", 0.0) / 2.0;
    }
    for (const json& child : node.value("children", json::array())) visit(child);
  };
  visit(screen);
  return needle;
}

// The game time of the frame in which the runner's clock reached a dump line.
double DumpTime(const GameRun& run) {
  const auto dumps = run.Trace("dump");
  EXPECT_EQ(dumps.size(), 1u);
  return dumps.empty() ? 0.0 : dumps[0].value("t", 0.0);
}

// The test places each tap where its own model of the needle puts a zone's middle, and checks the pay against
// the zone the needle stood in at that tap.
TEST(ScreensEndToEndTest, AWatchedAdPaysTheLootedBarrelAgainForTheZoneOfTheTap) {
  // A first run ties the runner's clock (where taps are placed) to game time (where the needle moves): the level's
  // interstitials stop game time but not the runner's clock.
  constexpr double kProbe = 9.0;
  GameRun probe;
  probe.Seed("LEVEL1", 2);
  const auto p =
      probe.Play(std::string(kLootAndWin) + "{\"at\":9,\"dump\":\"MenuWin\"}\n", 10, std::string(kAds) + "yes");
  ASSERT_EQ(p.code, 0) << p.output;
  const auto wins = probe.Trace("state");
  const auto win = std::find_if(wins.begin(), wins.end(), [](const json& s) { return s.value("state", "") == "Win"; });
  ASSERT_NE(win, wins.end()) << p.output;
  const double lag = kProbe - DumpTime(probe);
  const Needle needle = NeedleOfTheWinScreen(win->value("t", 0.0));
  ASSERT_GT(needle.sweep, 0.0);
  ASSERT_GT(needle.top, 0.0);
  ASSERT_GT(needle.start + lag, kProbe) << "the probe came after the swing began";

  for (const double aim : {0.12, 0.34, 0.505}) {
    SCOPED_TRACE("tap as the needle passes " + std::to_string(aim));
    const double at = needle.TimeOf(aim) + lag;
    const std::string when = std::to_string(at);
    GameRun run;
    run.Seed("LEVEL1", 2);
    const auto r = run.Play(std::string(kLootAndWin) + "{\"at\":" + when + ",\"dump\":\"MenuWin\"}\n{\"at\":" + when +
                                ",\"tap\":\"MenuWin/WinMiniGame/bGetIt\"}\n{\"at\":" + std::to_string(at + 5) +
                                ",\"tap\":\"MenuWin/bNext\"}\n",
                            at + 8, std::string(kAds) + "yes");
    ASSERT_EQ(r.code, 0) << r.output;
    ASSERT_EQ(run.Trace("loot").size(), 1u) << r.output;
    const double tap = DumpTime(run);
    const int multiplier = Needle::Multiplier(needle.ValueAt(tap));
    EXPECT_EQ(multiplier, Needle::Multiplier(aim)) << "the tap at " << tap << " missed the zone it aimed at";
    // The ad's answer comes a frame or two after the tap: the tap must not lie so near a border that the needle
    // could cross it meanwhile.
    for (int frame = -3; frame <= 3; ++frame)
      ASSERT_EQ(Needle::Multiplier(needle.ValueAt(tap + frame / 60.0)), multiplier)
          << "the tap at " << tap << " lies on the border of a zone";
    EXPECT_EQ(run.Stored(kMutantKey), 1 + 1 * (multiplier - 1)) << "the needle stood in the x" << multiplier << " zone";
    EXPECT_EQ(run.Stored("REWARDEDS_NB1"), 1);
    EXPECT_EQ(run.JournalCount("ShowRewardedAd"), 1);
    EXPECT_EQ(run.JournalCount("rewarded.onAdReceivedReward"), 1);
    const auto states = run.Trace("state");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().value("state", ""), "Home") << "Next goes home";
  }
}

TEST(ScreensEndToEndTest, AnAdWithoutRewardPaysOnlyTheBarrel) {
  GameRun run;
  run.Seed("LEVEL1", 2);
  const auto r = run.Play(LootWinThenTap("bNoThanks"), 19, std::string(kAds) + "no");
  ASSERT_EQ(r.code, 0) << r.output;
  ASSERT_EQ(run.Trace("loot").size(), 1u) << r.output;
  EXPECT_EQ(run.JournalCount("ShowRewardedAd"), 1) << r.output;
  EXPECT_EQ(run.JournalCount("rewarded.onAdReceivedReward"), 0);
  EXPECT_TRUE(run.Trace("multiplier").empty());
  EXPECT_EQ(run.Stored(kMutantKey), 1);
  const auto states = run.Trace("state");
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back().value("state", ""), "Home") << "No Thanks goes home";
}

TEST(ScreensEndToEndTest, UpgradeFromTheHomeScreen) {
  struct Case {
    const char* what;
    int level, balance;
    int levelAfter, balanceAfter;
  };
  for (const Case& c : {Case{"exactly the price", 1, 6, 2, 0}, Case{"one Mutant short", 1, 5, 1, 5},
                        Case{"exactly the price at level 3", 3, 20, 4, 0}, Case{"at the top level", 4, 100, 4, 100}}) {
    SCOPED_TRACE(c.what);
    GameRun run;
    run.Seed(kGhostKey, c.level);
    run.Seed(kMutantKey, c.balance);
    const auto r = run.Play(R"({"at":1,"tap":"MenuHome/bOpenUpgrade"}
{"at":2,"tap":"MenuUpgradePower/Content/UpgradeGhost"}
{"at":3,"tap":"MenuUpgradePower/bUpgrade"}
{"at":5,"tap":"MenuUpgradePower/bBack"}
)",
                            6, std::string(kAds) + "yes");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(run.Stored(kGhostKey), c.levelAfter);
    EXPECT_EQ(run.Stored(kMutantKey), c.balanceAfter);
    EXPECT_EQ(r.output.find("script: no active button named 'MenuUpgradePower/bBack'"), std::string::npos)
        << "the animation's end brings Back again\n"
        << r.output;
  }
}

// The lose screen says nothing of how the level was lost, so it reads true after a trap, a guard or a laser.
TEST(ScreensEndToEndTest, TheLoseScreenFitsEveryCause) {
  struct Case {
    const char* route;  // a committed route that loses its floor
    int level;
    const char* cause;
  };
  for (const Case& c :
       {Case{"Map0-trap", 1, "trap"}, Case{"Map3-caught", 4, "caught"}, Case{"Map7-laser", 8, "laser"}}) {
    SCOPED_TRACE(c.route);
    GameRun run;
    run.Seed("LEVEL1", c.level);
    // After the route's last walk, which the loss cuts short, has timed out.
    const auto r = run.Play(Qorvin::test::Route(std::string(c.route) + ".jsonl") +
                                "{\"at\":30,\"dump\":\"MenuLose/Title\"}\n{\"at\":30,\"dump\":\"MenuLose/Hint\"}\n",
                            32, "fill=0");
    ASSERT_EQ(r.code, 0) << r.output;
    const auto deaths = run.Trace("death");
    ASSERT_EQ(deaths.size(), 1u) << r.output;
    EXPECT_EQ(deaths[0].value("cause", ""), c.cause);
    std::vector<std::string> shown;
    for (const json& d : run.Trace("dump")) {
      EXPECT_TRUE(d.value("active", false)) << d.value("path", "");
      shown.push_back(d["components"]["Text"].value("text", ""));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"FAILED!", "try another way"}));
  }
}

}  // namespace
