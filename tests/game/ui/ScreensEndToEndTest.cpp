// The win screen's multiplier, the lose screen and the upgrade screen played through the real qorvin executable, read
// back from the store, the SDK journal and the game trace.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
std::string LootWinThenTap(const char* button) {
  return std::string(R"({"at":1,"tap":"MenuHome/bPlay"}
{"at":2,"tap":"SelectGhost"}
{"at":3,"tap":"MenuSelectPower/bPlay"}
{"at":4,"walkTo":[0,12],"within":0.5,"timeout":20}
{"at":4,"walkTo":[6,14],"within":0.5,"timeout":20}
{"at":4,"walkTo":"TriggerEnd","within":0.5,"timeout":3}
{"at":11.5,"tap":"MenuWin/WinMiniGame/bGetIt"}
{"at":16,"tap":"MenuWin/)") +
         button + "\"}\n";
}

constexpr const char* kAds = "fill=1,latency=0.1,length=0.5,reward=";

TEST(ScreensEndToEndTest, AWatchedAdPaysTheLootedBarrelAgainForTheMultiplierReached) {
  GameRun run;
  run.Seed("LEVEL1", 2);
  const auto r = run.Play(LootWinThenTap("bNext"), 19, std::string(kAds) + "yes");
  ASSERT_EQ(r.code, 0) << r.output;
  ASSERT_EQ(run.Trace("loot").size(), 1u) << r.output;
  const auto paid = run.Trace("multiplier");
  ASSERT_EQ(paid.size(), 1u) << r.output;
  const int multiplier = paid[0].value("result", 0);
  EXPECT_TRUE(multiplier == 2 || multiplier == 3 || multiplier == 5) << multiplier;
  EXPECT_EQ(run.Stored(kMutantKey), 1 + 1 * (multiplier - 1));
  EXPECT_EQ(run.Stored("REWARDEDS_NB1"), 1);
  EXPECT_EQ(run.JournalCount("ShowRewardedAd"), 1);
  EXPECT_EQ(run.JournalCount("rewarded.onAdReceivedReward"), 1);
  const auto states = run.Trace("state");
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back().value("state", ""), "Home") << "Next goes home";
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
