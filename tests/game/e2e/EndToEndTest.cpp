// Whole levels played through the real qorvin executable with the committed route scripts: what the player
// sees happen is read back from the game trace, the store and the session reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "platform/store/SqliteStore.h"
#include "tests/support/GameRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/ShippedMaps.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Qorvin::test::GameRun;
using Qorvin::test::LossesAndCustomEvent;
using Qorvin::test::PauseAndResume;
using Qorvin::test::Route;

// The store appends its version digit to every key.
constexpr const char* kLevelKey = "LEVEL1";
constexpr const char* kMutantKey = "CURRENCY_MUTANT1";

std::vector<int> ShippedMapNumbers() { return platform::test::ShippedMapNumbers(platform::test::ResourcesDir()); }

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The campaign: every floor's map, in order. A row whose map or route has not landed yet says which file it waits
// for instead of failing.
constexpr int kCampaignMaps = 10;

class CampaignTest : public ::testing::TestWithParam<int> {};

// Level n + 1 plays map n: its committed route walks from the spawn into the exit and wins the floor.
TEST_P(CampaignTest, RouteWinsTheFloor) {
  const int n = GetParam();
  const std::string map = "Map" + std::to_string(n);
  const fs::path templ = fs::path(platform::test::ResourcesDir()) / "Maps" / (map + ".template.json");
  const fs::path route = fs::path(QV_ROUTES_DIR) / (map + ".jsonl");
  for (const fs::path& needed : {templ, route})
    if (!fs::exists(needed)) GTEST_SKIP() << "no " << needed.string() << " yet";
  GameRun run;
  run.Seed(kLevelKey, n + 1);
  const auto r = run.Play(Route(map + ".jsonl"), 60);
  ASSERT_EQ(r.code, 0) << r.output;
  const auto states = run.States();
  EXPECT_TRUE(Contains(states, "Playing@" + map)) << r.output;
  EXPECT_TRUE(Contains(states, "Win@" + map)) << r.output;
  EXPECT_FALSE(Contains(states, "Lose@" + map)) << r.output;
  EXPECT_TRUE(run.Trace("death").empty()) << "the route must miss every trap, guard and buffalo";
  EXPECT_EQ(run.Stored(kLevelKey), n + 2);
  // Every tap pressed what a finger could and every walk arrived: the runner had nothing to say.
  EXPECT_EQ(r.output.find("script: "), std::string::npos) << r.output;
}

TEST(EndToEndTest, MapsAreShipped) { EXPECT_FALSE(ShippedMapNumbers().empty()) << platform::test::ResourcesDir(); }

// No map lies outside the campaign table.
TEST(EndToEndTest, EveryShippedMapIsACampaignRow) {
  for (int n : ShippedMapNumbers()) EXPECT_LT(n, kCampaignMaps) << "Map" << n << " has no row";
}

INSTANTIATE_TEST_SUITE_P(Floors, CampaignTest, ::testing::Range(0, kCampaignMaps),
                         [](const auto& info) { return "Map" + std::to_string(info.param); });

// Walking into Map0's trap kills the player and loses the level; the report of that session counts the trap.
TEST(EndToEndTest, WalkingIntoTheTrapLosesAndIsReported) {
  platform::test::LocalServer server;
  GameRun run;
  // The dead player never reaches the trap's centre, so the walk holds the script until its 20 s timeout;
  // going to the background afterwards sends the session's report.
  const auto r = run.Play(Route("Map0-trap.jsonl") + PauseAndResume(25), 27, "--api-base " + server.origin());
  ASSERT_EQ(r.code, 0) << r.output;
  const auto deaths = run.Trace("death");
  ASSERT_EQ(deaths.size(), 1u) << r.output;
  EXPECT_EQ(deaths[0].value("cause", ""), "trap");
  const auto states = run.States();
  EXPECT_TRUE(Contains(states, "Lose@Map0")) << r.output;
  EXPECT_FALSE(Contains(states, "Win@Map0"));
  EXPECT_EQ(run.Stored(kLevelKey), -1) << "a lost level stores no progress";

  // The background closes the session of the fall, the end of the run the next one; their reports may reach
  // the server in either order, and only the first session saw the trap.
  EXPECT_EQ(LossesAndCustomEvent(server, 2), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}})) << r.output;
}

// A shipped map the game cannot play (here Map0 without its exit) is refused with one line, and the next map
// stands in for its level: level 1 is played and won on Map1 with Map1's route, never in an empty world.
TEST(EndToEndTest, ARefusedMapIsReplacedAndTheLevelCanStillBeWon) {
  GameRun run;
  const fs::path res = run.dir.path() / "res";
  fs::copy(platform::test::ResourcesDir(), res, fs::copy_options::recursive);
  const fs::path map0 = res / "Maps" / "Map0.template.json";
  std::ifstream in(map0);
  std::string text, line;
  while (std::getline(in, line))
    if (line.find("\"TriggerEnd\"") == std::string::npos) text += line + "\n";
  in.close();
  text = std::regex_replace(text, std::regex(R"(\},\n  \])"), "}\n  ]");  // the exit was the last child
  std::ofstream(map0) << text;

  const auto r = run.Play(Route("Map1.jsonl"), 60, "--resources " + res.string());
  ASSERT_EQ(r.code, 0) << r.output;
  const std::string refusal = "The map template Maps/Map0 is refused: it has no exit";
  EXPECT_EQ(r.output.find(refusal), r.output.rfind(refusal)) << "reported once\n" << r.output;
  EXPECT_NE(r.output.find(refusal), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Level 1 plays Map1 in place of Map0"), std::string::npos) << r.output;
  EXPECT_TRUE(Contains(run.States(), "Win@Map1")) << r.output;
  EXPECT_EQ(run.Stored(kLevelKey), 2);
}

// Leaving a level through the back button returns Home on the same level and takes back the Mutant looted in
// it: Map1's barrel earns one on the way, and the balance ends where it started.
TEST(EndToEndTest, BackLeavesTheLevelAndTakesBackTheLoot) {
  GameRun run;
  run.Seed(kLevelKey, 2);
  run.Seed(kMutantKey, 5);
  const auto r = run.Play(Route("Map1-barrel.jsonl") + "{\"at\":5,\"tap\":\"MenuGame/bBack\"}\n", 30);
  ASSERT_EQ(r.code, 0) << r.output;
  const auto loot = run.Trace("loot");
  ASSERT_EQ(loot.size(), 1u) << "the route did not reach the barrel\n" << r.output;
  EXPECT_EQ(loot[0].value("barrels", 0), 1);
  const auto states = run.States();
  const auto playing = std::find(states.begin(), states.end(), "Playing@Map1");
  ASSERT_NE(playing, states.end()) << r.output;
  EXPECT_NE(std::find(playing, states.end(), "Home@Map1"), states.end()) << "back did not return Home";
  EXPECT_EQ(run.Stored(kMutantKey), 5);
  EXPECT_EQ(run.Stored(kLevelKey), 2) << "leaving a level stores no progress";
}

}  // namespace
