// Which map template a level is built from: level n uses map n - 1, past the last map a seeded draw from
// ignoreFirstMapRandom up that holds until a win, and the settings that cannot work.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/RegisterGameTypes.h"
#include "game/core/DataManager.h"
#include "game/core/Map.h"
#include "game/core/QvObjectExtensions.h"
#include "game/core/ResourcesManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestSupport.h"
#include "toolkit/core/ADataManager.h"

namespace Qorvin::test {
namespace {

// Three tiny maps (Map0..Map2) in tests/fixtures/game-core.
class MapChoiceTest : public platform::test::EngineTest {
 protected:
  MapChoiceTest() {
    platform::Resources::SetRoot(platform::test::FixturesDir() + "/game-core");
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
    RegisterGameTypes();
  }
  ~MapChoiceTest() override {
    // The engine goes first, so its objects are destroyed while a store is still installed.
    engine.reset();
    platform::PlayerPrefs::SetStore(nullptr);
  }

  // Each call adds another object to the same engine and leaves the earlier ones in place. The
  // engine owns the returned manager, so the reference must not be used after the engine is reset.
  ResourcesManager& Manager(int numberMaps, int ignoreFirstMapRandom) {
    const std::string json = R"({"name": "Game", "components": [{"type": "DataManager"},
        {"type": "ResourcesManager", "numberMaps": )" +
                             std::to_string(numberMaps) + R"(, "ignoreFirstMapRandom": )" +
                             std::to_string(ignoreFirstMapRandom) + "}]}";
    platform::GameObject* o = engine->InstantiateJson(json, "map choice");
    return *o->GetComponent<ResourcesManager>();
  }

  // Asking for the name also makes the manager settle on a map. A null map becomes "none", which
  // is in no allowed set, so it fails the comparison instead of crashing.
  static std::string Chosen(ResourcesManager& rm) {
    platform::GameObject* map = rm.GetMap();
    return map ? map->name() : "none";
  }
};

TEST_F(MapChoiceTest, LevelPicksItsMapAndPastTheLastMapDrawsFromTheFirstRandomOne) {
  struct Case {
    const char* name;
    int numberMaps, ignoreFirst, storedLevel;
    std::set<std::string> allowed;
  };
  // With 3 maps the last index is 2. Level 3 gives index 2, while level 4 gives 3, which is past
  // the end, so the draw runs from ignoreFirst 1 up to 2. A first index of 3 or 8 is expected to
  // come down to 2, and -2 to go up to 0.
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
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
    ADataManager::SetInt(DataManager::LEVEL, c.storedLevel);
    // Rows with one allowed map must give it under every seed; rows with several must stay inside
    // their set.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      platform::Random::InitState(seed);
      // A new manager for each seed, because one that has chosen keeps its map and would ignore
      // the new seed.
      ResourcesManager& rm = Manager(c.numberMaps, c.ignoreFirst);
      const std::string chosen = Chosen(rm);
      EXPECT_TRUE(c.allowed.count(chosen)) << chosen << " with seed " << seed;
    }
  }
}

TEST_F(MapChoiceTest, TheDrawFollowsTheSeedAndCoversTheRange) {
  // Level 11 lies far past the three maps, so each choice in this test is a draw.
  ADataManager::SetInt(DataManager::LEVEL, 11);
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    platform::Random::InitState(seed);
    const std::string first = Chosen(Manager(3, 1));
    platform::Random::InitState(seed);
    // Seeded again and asked of a new manager, so equality comes from the seed and not from a held
    // choice.
    EXPECT_EQ(Chosen(Manager(3, 1)), first) << "seed " << seed;
    seen.insert(first);
  }
  // Equality is stricter than membership: the 40 seeds must reach both maps and never Map0.
  EXPECT_EQ(seen, (std::set<std::string>{"Map1", "Map2"}));
}

TEST_F(MapChoiceTest, TheChoiceHoldsUntilClearedAndTemplatesLoadOnce) {
  ResourcesManager& rm = Manager(3, 1);
  platform::GameObject* first = rm.GetMap();
  ASSERT_NE(first, nullptr);
  // Level 2 would pick Map1, so getting the same pointer back shows that the level is not looked
  // at again while a choice is held.
  ADataManager::SetInt(DataManager::LEVEL, 2);
  EXPECT_EQ(rm.GetMap(), first) << "kept until a won level clears it";
  rm.mapLast.Reset();
  EXPECT_EQ(Chosen(rm), "Map1");
  // 4 wraps to 1 with three maps. Comparing pointers shows that one loaded template is shared.
  EXPECT_EQ(rm._GetMap(1), rm._GetMap(4)) << "numbers wrap around the cache";
  // -2 + 3 = 1; a bare C++ remainder would leave -2, outside the cache.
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
    // One error in total for both refused calls; the log is cleared for each row so that the count
    // belongs to it.
    EXPECT_EQ(log.texts(platform::LogLevel::Error).size(), 1u);
  }
}

TEST_F(MapChoiceTest, AMissingTemplateIsReportedAndNotBuilt) {
  // Five maps are claimed but the fixtures hold three. Level 5 gives index 4, still within the
  // claimed range, so no draw takes place and the missing path is the same on every run.
  ResourcesManager& rm = Manager(5, 0);
  ADataManager::SetInt(DataManager::LEVEL, 5);
  EXPECT_EQ(rm.GetMap(), nullptr);
  EXPECT_TRUE(log.Contains("No map template at Maps/Map4"));
}

}  // namespace
}  // namespace Qorvin::test
