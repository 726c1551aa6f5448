// Doors, cards, barrels and lasers played through the real qorvin executable with the committed route
// scripts; what happened is read back from the game trace, the store and the session reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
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

constexpr const char* kLevelKey = "LEVEL1";
constexpr const char* kMutantKey = "CURRENCY_MUTANT1";

// The route's lines with extra lines inserted after the first line that mentions a word (or at the end).
std::string With(std::string route, const std::string& after, const std::string& lines) {
  if (after.empty()) return route + lines;
  const size_t at = route.find(after);
  EXPECT_NE(at, std::string::npos) << after;
  const size_t end = route.find('\n', at) + 1;
  return route.insert(end, lines);
}

class LevelRun : public Qorvin::test::GameRun {
 public:
  // The doors' trace lines in order, as "name open" or "name shut".
  std::vector<std::string> Doors() const {
    std::vector<std::string> out;
    for (const json& d : Trace("door"))
      out.push_back(d.value("name", "?") + (d.value("open", false) ? " open" : " shut"));
    return out;
  }
};

TEST(ElementRoutesTest, ThePlateOpensTheDoorOnTheWayToTheExit) {
  LevelRun run;
  run.Seed(kLevelKey, 6);
  const auto r = run.Play(Route("Map5.jsonl"), 40);
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(run.Doors(), std::vector<std::string>{"door open"}) << r.output;
  EXPECT_TRUE(run.Reached("Win", "Map5")) << r.output;
}

TEST(ElementRoutesTest, WithoutThePlateTheDoorHoldsThePlayerBack) {
  // The same walk to the exit without the detour to the plate.
  LevelRun run;
  run.Seed(kLevelKey, 6);
  const std::string script = R"({"at":0.5,"tap":"StarsWindow/bStarClose"}
{"at":1,"tap":"MenuHome/bPlay"}
{"at":2,"tap":"SelectGhost"}
{"at":3,"tap":"MenuSelectPower/bPlay"}
{"at":4,"walkTo":[0,6],"within":0.5,"timeout":8}
{"at":4,"walkTo":[-6,8],"within":0.5,"timeout":8}
{"at":4,"walkTo":[-6,12],"within":0.5,"timeout":8}
{"at":4,"walkTo":"TriggerEnd","within":0.5,"timeout":8}
)";
  const auto r = run.Play(script, 20);
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(run.Doors().empty()) << r.output;
  // Stopped at the shut door, not anywhere else on the way.
  EXPECT_NE(r.output.find("walkTo [-6, 12] timed out"), std::string::npos) << r.output;
  EXPECT_FALSE(run.Reached("Win", "Map5")) << r.output;
}

TEST(ElementRoutesTest, TheTimedPlateShutsTheDoorAgainAfterFiveSeconds) {
  LevelRun run;
  run.Seed(kLevelKey, 6);
  const auto r = run.Play(Route("Map5-timed.jsonl"), 14);
  ASSERT_EQ(r.code, 0) << r.output;
  const auto doors = run.Trace("door");
  ASSERT_EQ(run.Doors(), (std::vector<std::string>{"door open", "door shut"})) << r.output;
  EXPECT_NEAR(doors[1].value("t", 0.0) - doors[0].value("t", 0.0), 5.0, 0.1);
}

TEST(ElementRoutesTest, ACardOpensItsOwnDoorOnlyAndLeavesNoIcon) {
  LevelRun run;
  run.Seed(kLevelKey, 7);
  const std::string dumps = R"({"at":4,"dump":"CardListUI/CardIcon"})"
                            "\n"
                            R"({"at":4,"dump":"blueDoor"})"
                            "\n";
  const std::string script = With(With(Route("Map6-cards.jsonl"), "\"blueDoor\"", dumps), "",
                                  dumps + R"({"at":4,"dump":"redDoor"})"
                                          "\n");
  const auto r = run.Play(script, 40);
  ASSERT_EQ(r.code, 0) << r.output;
  // Every leg arrived: the blue door was really walked into with the red card in hand.
  EXPECT_EQ(r.output.find("timed out"), std::string::npos) << r.output;
  const auto cards = run.Trace("card");
  ASSERT_EQ(cards.size(), 2u) << r.output;
  EXPECT_EQ(cards[0].value("name", ""), "redCard");
  EXPECT_EQ(cards[0].value("event", ""), "picked");
  EXPECT_EQ(cards[1].value("name", ""), "redCard");
  EXPECT_EQ(cards[1].value("event", ""), "used");
  // The blue door was touched with the red card in hand and stayed shut.
  EXPECT_EQ(run.Doors(), std::vector<std::string>{"redDoor open"});
  std::vector<std::string> dumped;
  for (const json& d : run.Trace("dump")) dumped.push_back(d.value("name", "?"));
  EXPECT_EQ(dumped, (std::vector<std::string>{"CardIcon", "blueDoor", "blueDoor", "redDoor"})) << r.output;
  EXPECT_NE(r.output.find("no object named 'CardListUI/CardIcon'"), std::string::npos) << r.output;
}

TEST(ElementRoutesTest, HoldingTwoCardsEachDoorTakesOnlyItsOwn) {
  LevelRun run;
  run.Seed(kLevelKey, 7);
  // Between the two doors one icon is left: the red card's.
  const std::string script = With(With(Route("Map6-both.jsonl"), "[-8,20]",
                                       R"({"at":4,"dump":"CardListUI/CardIcon"})"
                                       "\n"),
                                  "",
                                  R"({"at":4,"dump":"CardListUI/CardIcon"})"
                                  "\n");
  const auto r = run.Play(script, 40);
  ASSERT_EQ(r.code, 0) << r.output;
  std::vector<std::string> cards;
  for (const json& c : run.Trace("card")) cards.push_back(c.value("name", "?") + " " + c.value("event", "?"));
  EXPECT_EQ(cards, (std::vector<std::string>{"redCard picked", "blueCard picked", "blueCard used", "redCard used"}));
  EXPECT_EQ(run.Doors(), (std::vector<std::string>{"blueDoor open", "redDoor open"}));
  EXPECT_EQ(run.Trace("dump").size(), 1u) << r.output;
}

TEST(ElementRoutesTest, ThreeBarrelsThenBackGiveTheMutantBack) {
  // Loot is stored only with a won level: neither leaving it nor a run that ends inside it keeps the three.
  struct Case {
    const char* name;
    std::string after;
    int stored;
  };
  const std::vector<Case> cases = {
      {"back",
       R"({"at":4,"tap":"MenuGame/bBack"})"
       "\n",
       5},
      {"still playing", "", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelRun run;
    run.Seed(kLevelKey, 8);
    run.Seed(kMutantKey, 5);
    const auto r = run.Play(Route("Map7-barrels.jsonl") + c.after, 20);
    ASSERT_EQ(r.code, 0) << r.output;
    std::vector<int> counts;
    for (const json& l : run.Trace("loot")) counts.push_back(l.value("barrels", 0));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3})) << r.output;
    const auto states = run.Trace("state");
    ASSERT_FALSE(states.empty()) << r.output;
    EXPECT_EQ(states.back().value("state", ""), c.after.empty() ? "Playing" : "Home") << r.output;
    EXPECT_EQ(run.Stored(kMutantKey), c.stored);
  }
}

TEST(ElementRoutesTest, ALaserLosesTheLevelAndTheNextReportCountsIt) {
  platform::test::LocalServer server;
  LevelRun run;
  run.Seed(kLevelKey, 8);
  // The dead player never reaches the cell past the beams, so the walk holds the script until it times out.
  const auto r = run.Play(Route("Map7-laser.jsonl") + PauseAndResume(27), 30, "--api-base " + server.origin());
  ASSERT_EQ(r.code, 0) << r.output;
  const auto deaths = run.Trace("death");
  ASSERT_EQ(deaths.size(), 1u) << r.output;
  EXPECT_EQ(deaths[0].value("cause", ""), "laser");
  EXPECT_TRUE(run.Reached("Lose", "Map7"));
  // The pause closes the session of the loss, whose report counts the event once; the session after it (reported
  // at quit) has none.
  EXPECT_EQ(LossesAndCustomEvent(server, 1), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
}

// The electrocution's clip plays the electricity and the smoke at the player, once, in the basic form and in the
// cop form (whose skin has a controller of its own). The last walk, into the beams, goes in steps of 0.1 s with the
// player and the effects dumped after each, so that some dumps fall within the burst's short life and the last
// ones, well after it, find it gone rather than played again.
TEST(ElementRoutesTest, ALaserDeathShowsTheElectricityAndTheSmokeOnceInEveryForm) {
  struct Form {
    const char* name;
    const char* select;  // the power chosen before the floor, used at once when its button is named
    const char* button;
    const char* ads;
    const char* tag;  // the player's tag at its death
  };
  const Form forms[] = {
      {"basic", "SelectGhost", nullptr, "fill=0", "Player"},
      {"cop", "SelectCop", "SpellCop(Clone)", "fill=1,latency=0.1,length=0.3,reward=yes", "Untagged"},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    LevelRun run;
    run.Seed(kLevelKey, 8);
    run.ads = form.ads;
    std::string route = std::regex_replace(Route("Map7-laser.jsonl"), std::regex("SelectGhost"), form.select);
    if (form.button)
      route = With(route, "MenuSelectPower/bPlay", R"({"at":3.5,"tap":")" + std::string(form.button) + "\"}\n");
    const size_t last = route.rfind("{\"at\"", route.size() - 2);
    const std::string walk = route.substr(last);
    ASSERT_NE(walk.find("walkTo"), std::string::npos) << walk;
    route.erase(last);
    constexpr int kSteps = 25;
    std::string steps;
    for (int i = 0; i < kSteps; ++i)
      steps += std::regex_replace(walk, std::regex("\"timeout\":[0-9.]+"), "\"timeout\":0.1") +
               "{\"at\":4,\"dump\":\"Player\"}\n{\"at\":4,\"dump\":\"fxelectricity(Clone)\"}\n"
               "{\"at\":4,\"dump\":\"fxsmoke(Clone)\"}\n";
    const auto r = run.Play(route + steps, 12);
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find("script: no active button"), std::string::npos) << r.output;
    const auto deaths = run.Trace("death");
    ASSERT_EQ(deaths.size(), 1u) << r.output;
    EXPECT_EQ(deaths[0].value("cause", ""), "laser");
    const double died = deaths[0].value("t", 0.0);

    int step = -1;
    std::vector<float> player;
    std::map<std::string, std::vector<int>> seen;  // effect -> the steps whose dump found it
    for (const json& d : run.Trace("dump")) {
      const std::string name = d.value("name", "");
      const auto at = d["position"].get<std::vector<float>>();
      if (name == "Player") {
        if (++step == 0) {
          EXPECT_EQ(d.value("tag", ""), form.tag);
        }
        player = at;
        continue;
      }
      seen[name].push_back(step);
      EXPECT_GE(d.value("t", 0.0), died) << name;
      EXPECT_TRUE(d.value("active", false)) << name;
      EXPECT_EQ(d.value("path", "").rfind("Game/Map7(Clone)/", 0), 0u) << d.value("path", "");
      EXPECT_NEAR(std::hypot(at[0] - player[0], at[2] - player[2]), 0.f, 0.1f) << name;
    }
    ASSERT_EQ(step, kSteps - 1) << r.output;
    for (const char* effect : {"fxelectricity(Clone)", "fxsmoke(Clone)"}) {
      SCOPED_TRACE(effect);
      ASSERT_FALSE(seen[effect].empty()) << r.output;
      EXPECT_LT(seen[effect].back(), kSteps - 5) << "still there a second later: played again";
    }
  }
}

// A floor's power hints: walking into one points an arrow at its power's button on the bar, and the hint is gone
// afterwards; a hint whose power is not on the bar goes too, its arrow with it.
TEST(ElementRoutesTest, AHintPointsAtItsPowersButtonOnceWalkedInto) {
  struct Case {
    int level;
    const char* select;
    const char* walkTo;  // [x, z] of the hints' cell
    const char* shown;   // the hint whose arrow points, and the button it points at
    const char* button;
    std::vector<std::string> gone;  // every hint of the cell
  };
  const Case cases[] = {
      {1, "SelectGhost", "[0,4]", "ghostHint", "SpellGhost(Clone)", {"ghostHint"}},
      {4,
       "SelectLighting",
       "[0,4]",
       "lightingHint",
       "SpellLightning(Clone)",
       {"rockHint", "chameleonHint", "copHint", "lightingHint", "buffaloHint"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    LevelRun run;
    run.Seed(kLevelKey, c.level);
    std::string script = std::string("{\"at\":1,\"tap\":\"MenuHome/bPlay\"}\n{\"at\":2,\"tap\":\"") + c.select +
                         "\"}\n{\"at\":3,\"tap\":\"MenuSelectPower/bPlay\"}\n{\"at\":3.5,\"dump\":\"" + c.shown +
                         "/Arrow\"}\n{\"at\":4,\"walkTo\":" + c.walkTo + ",\"within\":0.3,\"timeout\":5}\n" +
                         "{\"at\":4,\"dump\":\"" + c.button + "/Arrow\"}\n";
    for (const std::string& hint : c.gone) script += "{\"at\":4,\"dump\":\"" + hint + "\"}\n";
    const auto r = run.Play(script, 8);
    ASSERT_EQ(r.code, 0) << r.output;
    const auto dumps = run.Trace("dump");
    ASSERT_EQ(dumps.size(), 2u) << r.output;  // the hints were not there to dump
    EXPECT_FALSE(dumps[0].value("active", true)) << "hidden until walked into";
    EXPECT_NE(dumps[0].value("path", "").find(std::string(c.shown) + "/Arrow"), std::string::npos);
    EXPECT_TRUE(dumps[1].value("active", false));
    const std::string path = dumps[1].value("path", "");
    EXPECT_EQ(path.rfind("Game/Canvas/MenuGame/", 0), 0u) << path;
    EXPECT_TRUE(path.ends_with("/" + std::string(c.button) + "/Arrow")) << path;
    for (const std::string& hint : c.gone)
      EXPECT_NE(r.output.find("no object named '" + hint + "' to dump"), std::string::npos) << hint;
  }
}

}  // namespace
