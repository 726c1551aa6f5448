// Each power played through the real qorvin executable on a small fixture map of its own (tests/fixtures/powers,
// copied over the shipped maps in a private copy of the resources): what happens is read back from the trace.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "tests/support/GameRun.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The number of maps the game scene's resources manager counts.
int MapCount(const fs::path& res) {
  std::ifstream in(res / "Scenes" / "Game.scene.json");
  const json scene = json::parse(in, nullptr, false);
  int count = 0;
  std::function<void(const json&)> visit = [&](const json& node) {
    if (node.is_object()) {
      if (node.value("type", "") == "ResourcesManager") count = node.value("numberMaps", 0);
      for (const auto& item : node.items()) visit(item.value());
    } else if (node.is_array()) {
      for (const json& item : node) visit(item);
    }
  };
  visit(scene);
  return count;
}

// One run on its own data folder, with what the power runs read back from its trace.
class PowerRun : public Qorvin::test::GameRun {
 public:
  // "name:cause" of every guard that died.
  std::vector<std::string> DeadGuards() const {
    std::vector<std::string> out;
    for (const json& g : Trace("guard"))
      if (g.value("state", "") == "Dead") out.push_back(g.value("name", "?") + ":" + g.value("cause", "?"));
    return out;
  }
  std::vector<std::string> Deaths() const {
    std::vector<std::string> out;
    for (const json& d : Trace("death")) out.push_back(d.value("cause", "?"));
    return out;
  }
  // The heights of every dump of an object, in order.
  std::vector<float> DumpedHeights(const std::string& name) const {
    std::vector<float> out;
    for (const json& d : Trace("dump"))
      if (d.value("name", "") == name) out.push_back(d["position"][1].get<float>());
    return out;
  }
  // World position of the last dump of an object.
  std::vector<float> Dumped(const std::string& name) const {
    std::vector<float> at;
    for (const json& d : Trace("dump"))
      if (d.value("name", "") == name) at = d["position"].get<std::vector<float>>();
    return at;
  }
  // How many printed lines read exactly this.
  int Printed(const std::string& text) const {
    int n = 0;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) n += line == text;
    return n;
  }
  // Game seconds at which a power ended, or a large number when it never did.
  double PowerEndedAt(const std::string& power) const {
    for (const json& p : Trace("power"))
      if (p.value("power", "") == power && !p.value("on", true)) return p.value("t", 0.0);
    return 1e9;
  }
  bool PowerEnded(const std::string& power) const { return PowerEndedAt(power) < 1e9; }
  // Game seconds of the first entry into a state, or a large number.
  double StateAt(const std::string& state) const {
    for (const json& s : Trace("state"))
      if (s.value("state", "") == state) return s.value("t", 0.0);
    return 1e9;
  }
  int BuffaloEvents(const std::string& event) const {
    int n = 0;
    for (const json& b : Trace("buffalo")) n += b.value("event", "") == event;
    return n;
  }
};

// A run on its own copy of the resources, the fixture map as every shipped map.
class FixtureRun : public PowerRun {
 public:
  explicit FixtureRun(const std::string& map) {
    const fs::path res = dir.path() / "res";
    fs::copy(platform::test::ResourcesDir(), res, fs::copy_options::recursive);
    const fs::path fixtures = fs::path(platform::test::FixturesDir()) / "powers";
    fs::create_directories(res / "PowersFixture");
    fs::copy_file(fixtures / "Arena.template.json", res / "PowersFixture" / "Arena.template.json");
    // A late floor draws its map among all that the game scene counts, shipped or not yet.
    for (int i = 0; i < MapCount(res); ++i)
      fs::copy_file(fixtures / (map + ".template.json"), res / "Maps" / ("Map" + std::to_string(i) + ".template.json"),
                    fs::copy_options::overwrite_existing);
    // A late floor: every power is unlocked.
    Seed("LEVEL1", 30);
  }

  platform::test::CommandResult Play(const std::string& lines, double seconds, const std::string& network) {
    ads = network;
    return Qorvin::test::GameRun::Play(lines, seconds, "--resources " + (dir.path() / "res").string());
  }
};

// From this level on Home opens the rate popup over everything; a player closes it ("Not now").
constexpr int kRatePopupFromLevel = 5;
constexpr const char* kNotNow = R"js({"at":0.5,"tap":"StarsWindow/bStarClose"})js";

// Home (the rate popup closed first on a late floor), the power chosen on the selection screen, the level started.
std::string Start(const std::string& select, double playAt = 3, int level = 30) {
  const std::string notNow = level >= kRatePopupFromLevel ? std::string(kNotNow) + "\n" : "";
  return notNow + R"js({"at":1,"tap":"MenuHome/bPlay"}
{"at":2,"tap":")js" +
         select + "\"}\n{\"at\":" + std::to_string(playAt) + ",\"tap\":\"MenuSelectPower/bPlay\"}\n";
}

// Script lines dumping an object count times, step seconds apart from the first.
std::string DumpsOf(const std::string& name, double first, double step, int count) {
  std::string lines;
  for (int i = 0; i < count; ++i)
    lines += "\n{\"at\":" + std::to_string(first + step * i) + ",\"dump\":\"" + name + "\"}";
  return lines;
}

// Slime chosen and started, aimed by the given lines while the joystick is held, then let go; the player dumped.
std::string SlimeJump(const std::string& aim) {
  return Start("SelectSlime") + R"js({"at":3.5,"tap":"SpellSlime(Clone)"}
)js" + aim +
         R"js(
{"at":4.6,"joystick":[0,0]}
{"at":4.8,"release":true}
{"at":6,"dump":"Player"})js";
}

struct Scenario {
  const char* name;
  const char* map;
  std::string script;
  double seconds;
  std::function<void(const FixtureRun&)> check;
  const char* ads = "fill=0";
  // Store values set before the run (stored power levels).
  std::vector<std::pair<std::string, int>> seeds = {};
};

// Game seconds of the guard's first chase, or a large number when it never chased.
double FirstChase(const FixtureRun& r) {
  for (const json& g : r.Trace("guard"))
    if (g.value("state", "") == "Chase") return g.value("t", 0.0);
  return 1e9;
}

TEST(PowerRuns, EachPowerDoesWhatItSaysThroughTheExecutable) {
  const Scenario scenarios[] = {
      {"ghost walks through a wall", "Ghost", Start("SelectGhost") + R"js({"at":3.5,"tap":"SpellGhost(Clone)"}
{"at":4,"walkTo":[0,8],"within":0.5,"timeout":4}
{"at":4.1,"dump":"Player"})js",
       9,
       [](const FixtureRun& r) {
         const auto at = r.Dumped("Player");
         ASSERT_EQ(at.size(), 3u);
         EXPECT_GT(at[2], 6.f);
       }},
      {"without the ghost the wall holds", "Ghost",
       Start("SelectGhost") + R"js({"at":4,"walkTo":[0,8],"within":0.5,"timeout":4}
{"at":4.1,"dump":"Player"})js",
       9,
       [](const FixtureRun& r) {
         const auto at = r.Dumped("Player");
         ASSERT_EQ(at.size(), 3u);
         EXPECT_LT(at[2], 5.f);
       }},
      {"a patrolling guard's cone passes over the rock without seeing it",
       "Rock",
       Start("SelectRock") + R"js({"at":3.3,"tap":"SpellRock(Clone)"})js",
       12,
       [](const FixtureRun& r) {
         double off = 0;
         for (const json& p : r.Trace("power"))
           if (!p.value("on", true)) off = p.value("t", 0.0);
         ASSERT_GT(off, 9.0);  // level 4: 7 s
         EXPECT_GT(FirstChase(r), off);
       },
       "fill=0",
       {{"SPELL_LEVEL_Rock1", 4}}},
      {"the same cone sees the player standing there", "Rock", Start("SelectRock"), 12,
       [](const FixtureRun& r) { EXPECT_LT(FirstChase(r), 9.0); }},
      {"bone kills the guard in its radius and spares the one outside", "Bone",
       Start("SelectBone") + R"js({"at":3.5,"tap":"SpellBone(Clone)"})js", 5,
       [](const FixtureRun& r) {
         EXPECT_EQ(r.DeadGuards(), std::vector<std::string>{"GuardNear:bone"});
         EXPECT_EQ(r.BuffaloEvents("dead"), 1);  // the level buffalo beside the player
       }},
      {"lightning electrocutes the guard in its radius", "Bone",
       Start("SelectLighting") + R"js({"at":3.5,"tap":"SpellLightning(Clone)"})js", 5,
       [](const FixtureRun& r) {
         EXPECT_EQ(r.DeadGuards(), std::vector<std::string>{"GuardNear:lightning"});
         EXPECT_EQ(r.BuffaloEvents("dead"), 1);
       }},
      {"a thrown prop kills the guard it hits", "Prop",
       Start("SelectTelekinesis") + R"js({"at":3.5,"tap":"SpellTelekinesis(Clone)"}
{"at":3.8,"tap":"SpellTelekinesis(Clone)"})js",
       6, [](const FixtureRun& r) { EXPECT_EQ(r.DeadGuards(), std::vector<std::string>{"GuardTarget:prop"}); }},
      {"spawned buffaloes knock a guard down and spare the player", "Stampede",
       Start("SelectBuffaloSpawn", 4) + R"js({"at":5,"tap":"SpellBuffaloSpawn(Clone)"})js", 9,
       [](const FixtureRun& r) {
         EXPECT_EQ(r.BuffaloEvents("spawn"), 2);
         EXPECT_EQ(r.BuffaloEvents("run"), 2);
         EXPECT_EQ(r.DeadGuards(), std::vector<std::string>{"GuardTarget:buffalo"});
         EXPECT_TRUE(r.Deaths().empty());
       },
       // The power is paid for with a rewarded ad.
       "fill=1,latency=0.1,length=0.3,reward=yes"},
      {"a level buffalo released by its door runs the player over", "Charger",
       Start("SelectGhost") + R"js({"at":3.5,"walkTo":[0,3],"within":0.3,"timeout":5})js", 8,
       [](const FixtureRun& r) {
         EXPECT_EQ(r.BuffaloEvents("run"), 1);
         EXPECT_EQ(r.Deaths(), std::vector<std::string>{"buffalo"});
       }},
      {"slime jumps to a marked point in its zone", "Slime", SlimeJump(R"js({"at":4.5,"aimAt":"PadNear"})js"), 7,
       [](const FixtureRun& r) {
         const auto at = r.Dumped("Player");
         ASSERT_EQ(at.size(), 3u);
         EXPECT_NEAR(at[2], 2.5f, 0.3f);
         EXPECT_TRUE(r.PowerEnded("Slime"));  // the landing ends the power
       }},
      {"slime refuses a marked point outside its zone", "Slime", SlimeJump(R"js({"at":4.5,"aimAt":"PadFar"})js"), 7,
       [](const FixtureRun& r) {
         const auto at = r.Dumped("Player");
         ASSERT_EQ(at.size(), 3u);
         EXPECT_NEAR(at[2], 0.f, 0.3f);
         // The pad was hit and refused for its distance: its layer is printed.
         EXPECT_GT(r.Printed("7"), 0);
         EXPECT_FALSE(r.PowerEnded("Slime"));
       }},
      {"a pointer line takes the aim over from aimAt: the bare floor is refused", "Slime",
       SlimeJump(R"js({"at":4.4,"aimAt":"PadNear"}
{"at":4.5,"pointer":[10,10]})js"),
       7,
       [](const FixtureRun& r) {
         const auto at = r.Dumped("Player");
         ASSERT_EQ(at.size(), 3u);
         EXPECT_NEAR(at[2], 0.f, 0.3f);
         EXPECT_GT(r.Printed("0"), 0);  // the floor's layer
         EXPECT_EQ(r.Printed("7"), 0);
       }},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    FixtureRun run(s.map);
    for (const auto& [key, value] : s.seeds) run.Seed(key, value);
    const auto result = run.Play(s.script, s.seconds, s.ads);
    ASSERT_EQ(result.code, 0) << result.output;
    for (const char* missed : {"script: no active button", "' refused: "})
      EXPECT_EQ(result.output.find(missed), std::string::npos) << result.output;
    s.check(run);
  }
}

// On the shipped vault (floor 10), the player walks up to the trap strip's gap, about 6 units short of the sentry
// beyond it, and blasts: only the radius of the stored level, 4 at level 1 and 8 at level 4, tells whether the
// sentry is reached.
TEST(PowerRuns, ABlastReachesAsFarAsItsStoredLevelOnAShippedFloor) {
  struct Case {
    const char* power;  // the power's type name, as its store key and selection button spell it
    const char* button;
    int level;
    const char* death;  // the sentry's death in the trace, empty when it survives
  };
  const Case cases[] = {
      {"Bone", "SpellBone(Clone)", 1, ""},
      {"Bone", "SpellBone(Clone)", 4, "gapSentry:bone"},
      {"Lighting", "SpellLightning(Clone)", 1, ""},
      {"Lighting", "SpellLightning(Clone)", 4, "gapSentry:lightning"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.power) + " at level " + std::to_string(c.level));
    PowerRun run;
    run.Seed("LEVEL1", 10);
    run.Seed(std::string("SPELL_LEVEL_") + c.power + "1", c.level);
    const std::string script = Start(std::string("Select") + c.power) +
                               R"js({"at":4,"walkTo":[0,8],"within":0.3,"timeout":10}
{"at":4,"dump":"Player"}
{"at":4,"dump":"gapSentry"}
{"at":4,"tap":")js" + c.button +
                               "\"}\n";
    const auto result = run.Play(script, 8);
    ASSERT_EQ(result.code, 0) << result.output;
    ASSERT_TRUE(run.Reached("Playing", "Map9")) << result.output;
    const auto player = run.Dumped("Player");
    const auto sentry = run.Dumped("gapSentry");
    ASSERT_EQ(player.size(), 3u);
    ASSERT_EQ(sentry.size(), 3u);
    const float distance = std::hypot(player[0] - sentry[0], player[2] - sentry[2]);
    EXPECT_GT(distance, 5.f);
    EXPECT_LT(distance, 7.f);
    const auto dead = run.DeadGuards();
    if (*c.death) {
      EXPECT_EQ(dead, std::vector<std::string>{c.death});
    } else {
      EXPECT_TRUE(dead.empty()) << dead.front();
    }
  }
}

// The powers on the shipped floors that call for them, played from Home as a player would.
TEST(PowerRuns, ThePowersDoTheirWorkOnTheShippedFloors) {
  struct Floor {
    const char* name;
    int level;  // level n + 1 plays map n
    std::string script;
    double seconds;
    std::function<void(const PowerRun&)> check;
    const char* ads = "fill=0";
    std::vector<std::pair<std::string, int>> seeds = {};
  };
  const Floor floors[] = {
      {"a ghost floats through the wall into the exit and wins at once (Map2)", 3,
       Start("SelectGhost", 3, 3) + R"js({"at":3.5,"tap":"SpellGhost(Clone)"}
{"at":3.6,"walkTo":"TriggerEnd","within":0.3,"timeout":4})js",
       9,
       [](const PowerRun& r) {
         ASSERT_LT(r.StateAt("Win"), 1e9) << "no win";
         ASSERT_LT(r.StateAt("Playing"), r.StateAt("Win"));
         // Straight across, not round by the halls, and before the power wore off.
         EXPECT_LT(r.StateAt("Win"), r.PowerEndedAt("Ghost"));
         EXPECT_LT(r.StateAt("Win") - r.StateAt("Playing"), 3.0);
         EXPECT_TRUE(r.Deaths().empty());
       }},
      {"a buffalo spawned at the corridor's mouth knocks the patrol in its lane down (Map3)", 4,
       Start("SelectBuffaloSpawn", 4, 4) + R"js({"at":4.8,"walkTo":[0,6],"within":0.3,"timeout":5}
{"at":6,"tap":"SpellBuffaloSpawn(Clone)"})js",
       12,
       [](const PowerRun& r) {
         EXPECT_EQ(r.DeadGuards(), std::vector<std::string>{"patrol:buffalo"});
         // Knocked down, the patrol no longer walks on to find the player waiting there.
         EXPECT_TRUE(r.Deaths().empty());
       },
       "fill=1,latency=0.1,length=0.3,reward=yes"},
      {"the whole herd of level 4 spawned at the corridor's mouth runs on the floor and meets the walls (Map3)",
       4,
       Start("SelectBuffaloSpawn", 4, 4) + R"js({"at":4.8,"walkTo":[0,6],"within":0.3,"timeout":5}
{"at":6,"tap":"SpellBuffaloSpawn(Clone)"})js" +
           DumpsOf("BuffaloVariable(Clone)", 6.1, 0.1, 10),
       12,
       [](const PowerRun& r) {
         EXPECT_EQ(r.DeadGuards(), std::vector<std::string>{"patrol:buffalo"});
         EXPECT_TRUE(r.Deaths().empty());
         // Half of the eight appear in the corridor's walls: every one meets a wall (or the one it is in) rather
         // than running on through them.
         EXPECT_EQ(r.BuffaloEvents("spawn"), 8);
         EXPECT_EQ(r.BuffaloEvents("dead"), 8);
         // The herd runs on the floor (its top at height 0), where the physics steps leave it too.
         const auto heights = r.DumpedHeights("BuffaloVariable(Clone)");
         EXPECT_EQ(heights.size(), 10u);
         for (const float y : heights) EXPECT_NEAR(y, 0.f, 0.01f);
       },
       "fill=1,latency=0.1,length=0.3,reward=yes",
       {{"SPELL_LEVEL_BuffaloSpawn1", 4}}},
  };
  for (const Floor& f : floors) {
    SCOPED_TRACE(f.name);
    PowerRun run;
    run.Seed("LEVEL1", f.level);
    for (const auto& [key, value] : f.seeds) run.Seed(key, value);
    run.ads = f.ads;
    const auto result = run.Play(f.script, f.seconds);
    ASSERT_EQ(result.code, 0) << result.output;
    EXPECT_EQ(result.output.find("script: no active button"), std::string::npos) << result.output;
    f.check(run);
  }
}

}  // namespace
