// Guard floors played through the real qorvin executable with the committed route scripts: what the guards
// did is read back from the game trace (their state changes, deaths, dumps), the store and the session reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "tests/support/GameRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Qorvin::test::LossesAndCustomEvent;
using Qorvin::test::PauseAndResume;
using Qorvin::test::Route;

// The store appends its version digit to every key.
constexpr const char* kLevelKey = "LEVEL1";

class GuardRun : public Qorvin::test::GameRun {
 public:
  // Level n + 1 plays map n.
  explicit GuardRun(int map) { Seed(kLevelKey, map + 1); }

  // One guard's states in order.
  std::vector<std::string> GuardStates(const std::string& guard) const {
    std::vector<std::string> out;
    for (const json& g : Trace("guard"))
      if (g.value("name", "") == guard) out.push_back(g.value("state", "?"));
    return out;
  }
};

double Distance(const json& a, const json& b) {
  double sum = 0;
  for (int i = 0; i < 3; ++i)
    sum += (a[i].get<double>() - b[i].get<double>()) * (a[i].get<double>() - b[i].get<double>());
  return std::sqrt(sum);
}

struct Floor {
  int map;
  const char* route;
};

class WinOutOfSight : public ::testing::TestWithParam<Floor> {};

// The winning routes slip past every guard and camera: no guard ever turns to chase, no hatch opens.
TEST_P(WinOutOfSight, NoGuardEverChases) {
  const Floor f = GetParam();
  GuardRun run(f.map);
  const auto r = run.Play(Route(f.route), 40);
  ASSERT_EQ(r.code, 0) << r.output;
  const std::string map = "Map" + std::to_string(f.map);
  EXPECT_TRUE(run.Reached("Win", map)) << r.output;
  EXPECT_TRUE(run.Trace("guard").empty()) << run.Trace("guard").front().dump();
  EXPECT_TRUE(run.Trace("trap").empty());
  EXPECT_TRUE(run.Trace("death").empty());
  EXPECT_EQ(run.Stored(kLevelKey), f.map + 2);
}

INSTANTIATE_TEST_SUITE_P(GuardFloors, WinOutOfSight, ::testing::Values(Floor{3, "Map3.jsonl"}, Floor{4, "Map4.jsonl"}),
                         [](const auto& info) { return "Map" + std::to_string(info.param.map); });

// Walking through the watched door: the guard sees, chases and catches; the level is lost, the progress stays,
// and the report of that session counts the catch (custom event 3).
TEST(GuardRoutesTest, WalkingIntoAConeIsCaughtAndReported) {
  platform::test::LocalServer server;
  GuardRun run(3);
  // The caught player never reaches the guard's centre, so the last walk holds the script until its timeout;
  // going to the background afterwards sends the session's report.
  const auto r = run.Play(Route("Map3-caught.jsonl") + PauseAndResume(30), 32, "--api-base " + server.origin());
  ASSERT_EQ(r.code, 0) << r.output;
  const auto deaths = run.Trace("death");
  ASSERT_EQ(deaths.size(), 1u) << r.output;
  EXPECT_EQ(deaths[0].value("cause", ""), "caught");
  const auto chases = run.Trace("guard");
  ASSERT_FALSE(chases.empty());
  EXPECT_EQ(chases.front().value("state", ""), "Chase");
  EXPECT_LT(chases.front().value("t", 0.0), deaths[0].value("t", 0.0)) << "caught before being seen";
  EXPECT_TRUE(run.Reached("Lose", "Map3"));
  EXPECT_FALSE(run.Reached("Win", "Map3"));
  EXPECT_EQ(run.Stored(kLevelKey), 4) << "a lost level stores no progress";

  // The pause closes the session of the loss, whose report counts the event once; the session after it (reported
  // at quit) has none.
  EXPECT_EQ(LossesAndCustomEvent(server, 3), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
}

// Seen through the door and gone behind the wall: the door guard chases, lingers, walks back and stands again
// exactly where it stood before.
TEST(GuardRoutesTest, SeenAndHiddenTheGuardChasesLingersAndReturnsToItsPost) {
  GuardRun run(3);
  // One dump before the chase, then one a frame once the player hides.
  std::string dumps = "{\"at\":5,\"dump\":\"sentry\"}\n";
  for (int frame = 0; frame < 60 * 10; ++frame)
    dumps += "{\"at\":" + std::to_string(12.0 + frame / 60.0) + ",\"dump\":\"sentry\"}\n";
  const auto r = run.Play(Route("Map3-chase.jsonl") + dumps, 23);
  ASSERT_EQ(r.code, 0) << r.output;
  ASSERT_EQ(run.GuardStates("sentry"), (std::vector<std::string>{"Chase", "Linger", "Return", "Patrol"})) << r.output;
  EXPECT_TRUE(run.Trace("death").empty());
  EXPECT_TRUE(run.GuardStates("patrol").empty()) << "the patrol saw the player";

  double patrolAt = 0;
  for (const json& g : run.Trace("guard"))
    if (g.value("state", "") == "Patrol") patrolAt = g.value("t", 0.0);
  const auto dumped = run.Trace("dump");
  ASSERT_GT(dumped.size(), 2u) << r.output;
  const json post = dumped.front()["position"];
  double farthest = 0;
  const json* atPatrol = nullptr;
  for (const json& d : dumped) {
    if (d.value("t", 0.0) < patrolAt) farthest = std::max(farthest, Distance(d["position"], post));
    // A dump in the frame of the change comes before the guards update: the first one after it.
    if (!atPatrol && d.value("t", 0.0) > patrolAt) atPatrol = &d;
  }
  EXPECT_GT(farthest, 0.5) << "the guard never left its post";
  ASSERT_NE(atPatrol, nullptr) << "no dump after the return";
  EXPECT_LT(Distance((*atPatrol)["position"], post), 1e-3) << (*atPatrol)["position"] << " vs " << post;
  EXPECT_EQ((*atPatrol)["components"]["PolicemanBehavior"].value("_backToPose", false), true);
  EXPECT_EQ((*atPatrol)["components"]["PolicemanBehavior"]["_leavePathPoint"], json::array({0.0, 0.0, 0.0}));
}

// Seen by the camera: its hatch opens once and lifts a guard, who catches the player.
TEST(GuardRoutesTest, TheCameraOpensItsHatchAndTheLiftedGuardCatches) {
  GuardRun run(4);
  const auto r = run.Play(Route("Map4-caught.jsonl"), 30);
  ASSERT_EQ(r.code, 0) << r.output;
  const auto traps = run.Trace("trap");
  ASSERT_EQ(traps.size(), 1u) << r.output;
  EXPECT_EQ(traps[0], (json{{"t", traps[0]["t"]}, {"kind", "trap"}, {"name", "hatch"}, {"open", true}}));
  const auto lifted = run.GuardStates("Policeman(Clone)");
  ASSERT_FALSE(lifted.empty()) << r.output;
  EXPECT_EQ(lifted.front(), "Chase");
  const auto deaths = run.Trace("death");
  ASSERT_EQ(deaths.size(), 1u) << r.output;
  EXPECT_EQ(deaths[0].value("cause", ""), "caught");
  EXPECT_GT(deaths[0].value("t", 0.0), traps[0].value("t", 0.0));
  EXPECT_TRUE(run.Reached("Lose", "Map4"));
  EXPECT_EQ(run.Stored(kLevelKey), 5);
}

}  // namespace
