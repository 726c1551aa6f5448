// Which map template a level is built from: level n uses map n - 1, past the last map a seeded draw from
// ignoreFirstMapRandom up that holds until a win, and the settings that cannot work.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/RegisterGameTypes.h"
#include "game/flow/ResourcesManager.h"
#include "game/level/Map.h"
#include "game/progress/DataManager.h"
#include "game/toolbox/QvObjectExtensions.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/spline/RegisterSplineTypes.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestSupport.h"
#include "toolkit/core/ADataManager.h"

namespace Qorvin::test {
namespace {

// Three tiny maps (Map0..Map2) in tests/fixtures/game-core.
class MapChoiceTest : public platform::test::EngineTest {
 protected:
  // The resource root and the store are process-wide, so both are set here before a test builds
  // anything. The types are registered before the first InstantiateJson, since the JSON names its
  // components by type and a name can only be resolved once it is registered.
  MapChoiceTest() {
    platform::Resources::SetRoot(platform::test::FixturesDir() + "/game-core");
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
    RegisterGameTypes();
    platform::RegisterSplineTypes();  // the guards' patrol paths
  }
  // The engine goes first, so its objects are torn down while the store is still there. Clearing
  // the store afterwards keeps one test's saved level out of the next.
  ~MapChoiceTest() override {
    engine.reset();
    platform::PlayerPrefs::SetStore(nullptr);
  }

  // Each call adds another Game object to the same engine and leaves the earlier ones alive, so a
  // test gets a manager with no map chosen yet simply by calling again. The numbers are spliced in
  // as bare JSON integers, which lets zero and negative settings through unchanged. The engine
  // owns the returned component.
  ResourcesManager& Manager(int numberMaps, int ignoreFirstMapRandom) {
    const std::string json = R"({"name": "Game", "components": [{"type": "DataManager"},
        {"type": "ResourcesManager", "numberMaps": )" +
                             std::to_string(numberMaps) + R"(, "ignoreFirstMapRandom": )" +
                             std::to_string(ignoreFirstMapRandom) + "}]}";
    platform::GameObject* o = engine->InstantiateJson(json, "map choice");
    return *o->GetComponent<ResourcesManager>();
  }

  // A null map becomes the text "none", so a refused choice shows up as a readable mismatch and
  // not as a crash.
  static std::string Chosen(ResourcesManager& rm) {
    platform::GameObject* map = rm.GetMap();
    return map ? map->name() : "none";
  }
};

TEST_F(MapChoiceTest, LevelPicksItsMapAndPastTheLastMapDrawsFromTheFirstRandomOne) {
  struct Case {
    const char* name;
    int numberMaps, ignoreFirst, storedLevel;
    // Past the last map the result depends on the seed, so a case names the maps that may come up
    // and not a single one.
    std::set<std::string> allowed;
  };
  // With 3 maps, level 3 gives index 2, Map2. Level 4 is past the end and draws an index from 1 up
  // to but not including 3, so Map1 or Map2. A first random index of 3 or 8 would leave an empty
  // range and falls back to the last index, 2; one of -2 is raised to 0, so all three maps are
  // possible.
  const std::vector<Case> cases = {
      {"level 1", 3, 1, 1, {"Map0"}},
      {"last map", 3, 1, 3, {"Map2"}},
      {"past the last map", 3, 1, 4, {"Map1", "Map2"}},
      {"far past the last map", 3, 1, 50, {"Map1", "Map2"}},
      {"stored level 0 reads as level 1", 3, 1, 0, {"Map0"}},
      {"negative stored level reads as level 1", 3, 1, -7, {"Map0"}},
      {"first random at numberMaps keeps the last map", 3, 3, 9, {"Map2"}},
      {"first random past numberMaps keeps the last map", 3, 8, 9, {"Map2"}},
      {"negative first random draws from map 0", 3, -2, 9, {"Map0", "Map1", "Map2"}},
      {"one map", 1, 0, 5, {"Map0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case, so the only level on record is the one written on the next line.
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
    ADataManager::SetInt(DataManager::LEVEL, c.storedLevel);
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      platform::Random::InitState(seed);
      // A manager holds on to its choice, so every seed needs a new one; asking the same manager
      // again would repeat the first draw.
      ResourcesManager& rm = Manager(c.numberMaps, c.ignoreFirst);
      const std::string chosen = Chosen(rm);
      // This only shows that no seed leaves the allowed set. That every allowed map does come up
      // is checked in the next test.
      EXPECT_TRUE(c.allowed.count(chosen)) << chosen << " with seed " << seed;
    }
  }
}

TEST_F(MapChoiceTest, TheDrawFollowsTheSeedAndCoversTheRange) {
  // Any level above 3 would do here, since with three maps it takes the seeded draw.
  ADataManager::SetInt(DataManager::LEVEL, 11);
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    platform::Random::InitState(seed);
    const std::string first = Chosen(Manager(3, 1));
    // Seeding again rewinds the generator, so the second manager must draw what the first drew.
    platform::Random::InitState(seed);
    EXPECT_EQ(Chosen(Manager(3, 1)), first) << "seed " << seed;
    seen.insert(first);
  }
  // Equality checks both ends: Map0 is never drawn, and 40 seeds are enough to meet both of the
  // others.
  EXPECT_EQ(seen, (std::set<std::string>{"Map1", "Map2"}));
}

TEST_F(MapChoiceTest, TheChoiceHoldsUntilClearedAndTemplatesLoadOnce) {
  // No level is stored at this point; the last check of this test shows that the manager then
  // plays map 0.
  ResourcesManager& rm = Manager(3, 1);
  platform::GameObject* first = rm.GetMap();
  ASSERT_NE(first, nullptr);
  ADataManager::SetInt(DataManager::LEVEL, 2);
  EXPECT_EQ(rm.GetMap(), first) << "kept until a won level clears it";
  // Dropping mapLast makes the next GetMap read the level again: level 2 now gives index 1, Map1.
  rm.mapLast.Reset();
  EXPECT_EQ(Chosen(rm), "Map1");
  // With three maps, 4 wraps to 1, and so does -2 on the next line (-2 + 3). The pointers are
  // compared, not the names, so a template loaded a second time would fail.
  EXPECT_EQ(rm._GetMap(1), rm._GetMap(4)) << "numbers wrap around the cache";
  EXPECT_EQ(rm._GetMap(-2), rm._GetMap(1));
  EXPECT_EQ(rm._GetMap(0), first);
}

TEST_F(MapChoiceTest, NoMapsIsRefusedWithAnErrorAndBuildsNothing) {
  for (int numberMaps : {0, -3}) {
    SCOPED_TRACE(numberMaps);
    log.Clear();
    ResourcesManager& rm = Manager(numberMaps, 0);
    EXPECT_EQ(rm.GetMap(), nullptr);
    EXPECT_EQ(rm._GetMap(0), nullptr);
    // One error covers both calls above; the log was cleared at the start of the round, so the
    // count belongs to this setting alone.
    EXPECT_EQ(log.texts(platform::LogLevel::Error).size(), 1u);
  }
}

// A map template the game cannot play is refused with one line when it is first chosen, and the next map that can
// be played stands in for it: the player never lands in an empty level without an exit.
TEST_F(MapChoiceTest, AnUnplayableTemplateIsRefusedOnceAndTheNextMapStandsIn) {
  const std::string spawn = R"({"name": "SpawnPointPlayer"})";
  const std::string exit = R"({"name": "TriggerEnd", "tag": "TriggerEnd"})";
  // followPath is passed as text because it lands in the JSON as a bare true or false. The Path
  // child carries the points, and the guard refers to it by the name path "Guard/Path".
  auto guard = [](const char* followPath, const char* points) {
    return std::string(R"({"name": "Guard", "components": [{"type": "PolicemanBehavior", "followPath": )") +
           followPath + R"(, "path": "Guard/Path"}], "children": [{"name": "Path", "components": [{"type": "SplinePath",
           "points": )" +
           points + "}]}]}";
  };
  auto map = [](const std::string& components, const std::string& children) {
    return R"({"name": "Map1", "components": [)" + components + R"(], "children": [)" + children + "]}";
  };
  const std::string mapComponent = R"({"type": "Map"})";
  struct Case {
    const char* what;
    std::string file;   // Maps/Map1; empty: there is none
    const char* error;  // the one error line; empty: Map1 is played
  };
  const Case cases[] = {
      {"missing", "", "No map template at Maps/Map1"},
      {"malformed", "{\"name\": ", "Map1.template.json: malformed JSON"},
      {"a misspelt field", map(R"({"type": "Map", "idealSpels": []})", spawn + "," + exit),
       "Map1:Map: unknown field 'idealSpels'"},
      {"no Map component", map("", spawn + "," + exit),
       "The map template Maps/Map1 is refused: it has no Map component at its root"},
      {"no exit", map(mapComponent, spawn),
       "The map template Maps/Map1 is refused: it has no exit (no object tagged \"TriggerEnd\")"},
      {"a patrol of one point", map(mapComponent, spawn + "," + exit + "," + guard("true", "[[0, 0, 0]]")),
       "The map template Maps/Map1 is refused: the guard Guard patrols a path of 1 points, at least 2 are needed"},
      {"a patrol of no point", map(mapComponent, spawn + "," + exit + "," + guard("true", "[]")),
       "the guard Guard patrols a path of 0 points"},
      {"a patrol of two points", map(mapComponent, spawn + "," + exit + "," + guard("true", "[[0, 0, 0], [2, 0, 0]]")),
       ""},
      {"a guard that stands", map(mapComponent, spawn + "," + exit + "," + guard("false", "[]")), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::test::TempDir root;
    // Each case works on its own copy of the fixtures, so replacing Map1 leaves the shared files
    // and the other cases untouched.
    std::filesystem::copy(platform::test::FixturesDir() + "/game-core", root.path(),
                          std::filesystem::copy_options::recursive);
    // Removed before anything is written, so the case without file text really has no Map1 at all.
    std::filesystem::remove(root.path() / "Maps" / "Map1.template.json");
    if (!c.file.empty()) std::ofstream(root.path() / "Maps" / "Map1.template.json") << c.file;
    platform::Resources::SetRoot(root.str());
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
    // Level 2 asks for index 1, the one template the case has replaced; Map0 and Map2 stay
    // playable.
    ADataManager::SetInt(DataManager::LEVEL, 2);
    log.Clear();
    ResourcesManager& rm = Manager(3, 1);
    const std::string refused = *c.error ? "Map2" : "Map1";
    EXPECT_EQ(Chosen(rm), refused);
    const auto errors = log.texts(platform::LogLevel::Error);
    std::string all;
    for (const auto& e : errors) all += "\n  " + e;
    if (!*c.error) {
      EXPECT_TRUE(errors.empty()) << all;
      continue;
    }
    // The count is asserted before errors[0] is read, as an empty list has no first element.
    ASSERT_EQ(errors.size(), 1u) << all;
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << all;
    EXPECT_TRUE(log.Contains("Level 2 plays Map2 in place of Map1"));
    // Chosen again (the next Home after a win): no second report.
    rm.mapLast.Reset();
    EXPECT_EQ(Chosen(rm), "Map2");
    // The log has not been cleared since the manager was made, so a count still at 1 means the
    // second choice reported nothing new.
    EXPECT_EQ(log.texts(platform::LogLevel::Error).size(), 1u);
  }
}

// With no map that can be played there is nothing to stand in.
TEST_F(MapChoiceTest, NoPlayableMapBuildsNothing) {
  platform::test::TempDir empty;
  platform::Resources::SetRoot(empty.str());
  ResourcesManager& rm = Manager(3, 0);
  // The level may be stored after the manager is built, because it is read when the map is chosen.
  ADataManager::SetInt(DataManager::LEVEL, 3);
  EXPECT_EQ(rm.GetMap(), nullptr);
  // The order shows the search: level 3 starts at index 2, wraps to 0, then 1, and stops after one
  // full round with each map reported once.
  EXPECT_EQ(log.texts(platform::LogLevel::Error),
            (std::vector<std::string>{"No map template at Maps/Map2", "No map template at Maps/Map0",
                                      "No map template at Maps/Map1"}));
}

}  // namespace
}  // namespace Qorvin::test
