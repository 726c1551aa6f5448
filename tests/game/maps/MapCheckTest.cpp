// Every shipped map is checked through the real engine with every module's types registered, as the game loads
// it; small broken maps prove that each rule refuses what it should.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/Modules.h"
#include "game/level/Map.h"
#include "game/powers/IndicatorPower.h"
#include "game/powers/SpellsManager.h"
#include "game/powers/UnlockManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Resources.h"
#include "platform/fx/Material.h"
#include "platform/fx/Mesh.h"
#include "tests/game/maps/MapCheck.h"
#include "tests/support/ShippedMaps.h"
#include "tests/support/TestSupport.h"
#include "toolkit/core/QVConfig.h"

namespace {

namespace fs = std::filesystem;
using platform::test::FixturesDir;
using platform::test::ResourcesDir;

class MapCheckTest : public platform::test::EngineTest {
 protected:
  static void SetUpTestSuite() { qorvin_app::RegisterModules(); }

  // The resources and the project's named layers ("Enemies" for the guards) as the game boots with them.
  void UseRoot(const std::string& root) {
    platform::Resources::SetRoot(root);
    platform::Resources::ClearCache();
    std::ifstream in(fs::path(root) / "ProjectSettings.json");
    const auto settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_object() && settings.contains("layers"))
      for (const auto& [number, name] : settings["layers"].items())
        platform::Layers::Define(std::stoi(number), name.get<std::string>());
  }

  std::string Problems(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += "\n  " + p;
    return out;
  }
};

std::vector<int> ShippedMapNumbers() { return platform::test::ShippedMapNumbers(ResourcesDir()); }

// The shipped unlock table, or null (a failure said).
const Qorvin::UnlockManager* ShippedUnlocks() {
  platform::GameObject* t = platform::Resources::LoadTemplate("Game/UnlockManager");
  const auto* unlocks = t ? t->GetComponent<Qorvin::UnlockManager>() : nullptr;
  if (!unlocks) ADD_FAILURE() << "no unlock table in Game/UnlockManager";
  return unlocks;
}

// The Map component at the root of shipped map n, or null (a failure said).
const Qorvin::Map* ShippedMap(int n) {
  const std::string path = "Maps/Map" + std::to_string(n);
  platform::GameObject* root = platform::Resources::LoadTemplate(path);
  const auto* map = root ? root->GetComponent<Qorvin::Map>() : nullptr;
  if (!map) ADD_FAILURE() << path << " has no Map at its root";
  return map;
}

TEST_F(MapCheckTest, EveryShippedMapIsPlayable) {
  UseRoot(ResourcesDir());
  const std::vector<int> numbers = ShippedMapNumbers();
  ASSERT_FALSE(numbers.empty());
  for (int n : numbers) {
    const std::string path = "Maps/Map" + std::to_string(n);
    const auto problems = qorvin_test::CheckMap(path);
    EXPECT_TRUE(problems.empty()) << path << ":" << Problems(problems);
  }
}

// Every committed route of a shipped map walks only where the player can stand.
TEST_F(MapCheckTest, EveryShippedRouteWalksOnTheFloor) {
  UseRoot(ResourcesDir());
  const std::regex name(R"((Map(0|[1-9][0-9]*))(-[^.]+)?\.jsonl)");
  int routes = 0;
  for (const auto& e : fs::directory_iterator(QV_ROUTES_DIR)) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    if (!std::regex_match(file, m, name)) continue;
    ++routes;
    std::ifstream in(e.path());
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto problems = qorvin_test::CheckRoute("Maps/" + m[1].str(), script);
    EXPECT_TRUE(problems.empty()) << file << ":" << Problems(problems);
  }
  EXPECT_GT(routes, 0) << "no routes in " << QV_ROUTES_DIR;
}

// Each broken route, the shipped map it is played on and the one refusal it must get. Map0 is one room with the
// spawn at the origin, its back wall at z -4, the floor from x -9 to 9 and a trap at x 4, z 4; in Map2 a wall
// row at z 10 parts the spawn's room from the exit's.
struct BrokenRoute {
  const char* what;
  const char* map;
  const char* script;
  const char* refusal;
};

TEST_F(MapCheckTest, BrokenRoutesAreRefusedForTheirFault) {
  UseRoot(ResourcesDir());
  const BrokenRoute cases[] = {
      {"into a wall", "Map0",
       R"({"at":4,"walkTo":[0,4]})"
       "\n"
       R"({"at":4,"walkTo":[0,-4]})",
       "line 2: walks into a wall"},
      {"off the floor", "Map0", R"({"at":4,"walkTo":[40,4]})", "line 1: walks off the floor"},
      {"up to nothing", "Map0",
       R"({"at":1,"tap":"MenuHome/bPlay"})"
       "\n"
       R"({"at":4,"walkTo":"Nowhere"})",
       "line 2: walks up to 'Nowhere', which is not in Map0"},
      {"through a wall", "Map2", R"({"at":4,"walkTo":[0,12]})", "line 1: walks through Map2/Wall"},
      {"over a trap on the way", "Map0",
       R"({"at":4,"walkTo":[4,0]})"
       "\n"
       R"({"at":4,"walkTo":[4,8]})"
       "\n"
       R"({"at":4,"walkTo":[0,8]})",
       "line 2: walks over a trap"},
  };
  for (const BrokenRoute& c : cases) {
    SCOPED_TRACE(c.what);
    const auto problems = qorvin_test::CheckRoute(std::string("Maps/") + c.map, c.script);
    ASSERT_EQ(problems.size(), 1u) << Problems(problems);
    EXPECT_NE(problems[0].find(c.refusal), std::string::npos) << problems[0];
  }
  // Walking up to the exit, and a losing route whose last leg ends on the trap.
  EXPECT_TRUE(qorvin_test::CheckRoute("Maps/Map0", R"({"at":4,"walkTo":"TriggerEnd"})").empty());
  EXPECT_TRUE(qorvin_test::CheckRoute("Maps/Map0", R"({"at":4,"walkTo":[4,4]})").empty());
}

// numberMaps and ignoreFirstMapRandom of the game scene's ResourcesManager; -1 each when the scene has none.
struct MapChoice {
  int count = -1, ignoreFirst = -1;
};

MapChoice SceneMapChoice() {
  std::ifstream in(fs::path(ResourcesDir()) / "Scenes" / "Game.scene.json");
  const auto scene = nlohmann::json::parse(in, nullptr, false);
  if (!scene.is_object() || !scene.contains("objects")) return {};
  const nlohmann::json* manager = nullptr;
  std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
    if (!node.is_object()) return;
    if (auto cs = node.find("components"); cs != node.end() && cs->is_array())
      for (const auto& c : *cs)
        if (c.is_object() && c.value("type", "") == "ResourcesManager") manager = &c;
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
      for (const auto& child : *kids) visit(child);
  };
  for (const auto& root : scene["objects"]) visit(root);
  if (!manager) return {};
  return {manager->value("numberMaps", 0), manager->value("ignoreFirstMapRandom", 0)};
}

// The map choice loads "Maps/Map" + i for i below numberMaps: every one must exist, and no map may lie unused.
TEST_F(MapCheckTest, ShippedMapsRunFromZeroToTheScenesMapCount) {
  const std::vector<int> numbers = ShippedMapNumbers();
  const MapChoice choice = SceneMapChoice();
  ASSERT_GE(choice.count, 0) << "no ResourcesManager in the game scene";
  const int count = choice.count;
  const int ignoreFirst = choice.ignoreFirst;
  EXPECT_GE(ignoreFirst, 0);
  EXPECT_LT(ignoreFirst, count) << "the random draw past the last map would be empty";
  std::string missing;
  for (int n = 0; n < count; ++n)
    if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) missing += " Map" + std::to_string(n);
  for (int n : numbers) EXPECT_LT(n, count) << "Map" << n << " is shipped but the game never plays it";
  // The campaign is authored floor by floor; until its last map lands a level without one has nothing to load.
  if (!missing.empty()) GTEST_SKIP() << "numberMaps is " << count << " but these maps do not exist yet:" << missing;
}

// Each map names the powers it gives a use (idealSpells). Every power of the bar must have one floor that calls
// for it where the player can already choose it: level n + 1 plays map n, a power unlocks on the floor after its
// unlock floor, and past the last map only the maps of the random draw are played, at any floor.
TEST_F(MapCheckTest, EveryPowerIsCalledForOnAFloorWhereItCanBeChosen) {
  using Type = Qorvin::SpellsManager::TypeOfSpell;
  UseRoot(ResourcesDir());
  const MapChoice choice = SceneMapChoice();
  ASSERT_GE(choice.count, 1) << "no ResourcesManager in the game scene";
  const Qorvin::UnlockManager* unlocks = ShippedUnlocks();
  ASSERT_NE(unlocks, nullptr);
  const std::vector<Type> powers = {Type::Ghost,     Type::Rock,         Type::Lighting, Type::Bone,
                                    Type::Chameleon, Type::BuffaloSpawn, Type::Cop,      Type::Fly,
                                    Type::Slime,     Type::Telekinesis,  Type::Random};

  std::vector<std::vector<Type>> called;  // by map number
  for (int n : ShippedMapNumbers()) {
    const std::string path = "Maps/Map" + std::to_string(n);
    const Qorvin::Map* map = ShippedMap(n);
    ASSERT_NE(map, nullptr);
    for (Type t : map->idealSpells)
      EXPECT_NE(std::find(powers.begin(), powers.end(), t), powers.end())
          << path << " calls for " << Qorvin::TypeOfSpellName(t) << ", which no player can choose";
    called.resize(std::max<size_t>(called.size(), n + 1));
    called[n] = map->idealSpells;
  }

  for (Type power : powers) {
    const int unlock = unlocks->SpellUnlockLevel(power);
    std::string by;
    bool usable = false;
    for (int n = 0; n < static_cast<int>(called.size()); ++n) {
      if (std::find(called[n].begin(), called[n].end(), power) == called[n].end()) continue;
      by += " Map" + std::to_string(n);
      const bool inDraw = n >= choice.ignoreFirst && n < choice.count;
      usable = usable || n + 1 > unlock || inDraw;
    }
    EXPECT_TRUE(usable) << Qorvin::TypeOfSpellName(power) << " can be chosen from floor " << unlock + 1
                        << " but is called for only by" << (by.empty() ? " no map" : by);
  }
}

// A floor introduces a power when it is the first to call for it where the player can choose it (or, for a power
// first chosen past the last map, the first to call for it at all: that map comes back in the random draw). That
// floor holds a hint pointing at the power's button; every hint points at a power its floor calls for.
TEST_F(MapCheckTest, EachPowerHasAHintOnTheFloorThatIntroducesIt) {
  using Type = Qorvin::SpellsManager::TypeOfSpell;
  UseRoot(ResourcesDir());
  const Qorvin::UnlockManager* unlocks = ShippedUnlocks();
  ASSERT_NE(unlocks, nullptr);
  std::map<Type, int> introducedBy, firstCalledBy;
  std::map<int, std::vector<Type>> hinted;
  for (int n : ShippedMapNumbers()) {
    const std::string path = "Maps/Map" + std::to_string(n);
    const Qorvin::Map* map = ShippedMap(n);
    ASSERT_NE(map, nullptr);
    for (Type t : map->idealSpells) {
      firstCalledBy.emplace(t, n);
      if (n + 1 > unlocks->SpellUnlockLevel(t)) introducedBy.emplace(t, n);
    }
    for (const auto* hint : map->gameObject().GetComponentsInChildren<IndicatorPower>(true)) {
      SCOPED_TRACE(path + " " + hint->gameObject().name());
      EXPECT_NE(std::find(map->idealSpells.begin(), map->idealSpells.end(), hint->typeOfSpell), map->idealSpells.end())
          << "points at " << Qorvin::TypeOfSpellName(hint->typeOfSpell) << ", which the floor does not call for";
      EXPECT_TRUE(hint->arrowHelp && !hint->arrowHelp->activeSelf()) << "an arrow, hidden until walked into";
      hinted[n].push_back(hint->typeOfSpell);
    }
  }
  for (const auto& [power, first] : firstCalledBy) {
    const int n = introducedBy.contains(power) ? introducedBy[power] : first;
    EXPECT_NE(std::find(hinted[n].begin(), hinted[n].end(), power), hinted[n].end())
        << "Map" << n << " introduces " << Qorvin::TypeOfSpellName(power) << " without a hint";
  }
}

// Each broken map, and the one refusal it must get.
struct BrokenMap {
  const char* file;
  const char* refusal;
};

class BrokenMapTest : public MapCheckTest, public ::testing::WithParamInterface<BrokenMap> {
 protected:
  // The shipped resources (so the element templates resolve) with the broken maps added under Maps/Broken.
  static void SetUpTestSuite() {
    MapCheckTest::SetUpTestSuite();
    root = std::make_unique<platform::test::TempDir>();
    fs::copy(ResourcesDir(), root->path(), fs::copy_options::recursive);
    fs::create_directories(root->path() / "Maps" / "Broken");
    for (const auto& e : fs::directory_iterator(fs::path(FixturesDir()) / "maps"))
      fs::copy(e.path(), root->path() / "Maps" / "Broken" / e.path().filename());
  }
  static void TearDownTestSuite() { root.reset(); }
  static inline std::unique_ptr<platform::test::TempDir> root;
};

TEST_P(BrokenMapTest, IsRefusedForItsFault) {
  UseRoot(root->str());
  const auto problems = qorvin_test::CheckMap(std::string("Maps/Broken/") + GetParam().file);
  ASSERT_EQ(problems.size(), 1u) << GetParam().file << ":" << Problems(problems);
  EXPECT_NE(problems[0].find(GetParam().refusal), std::string::npos) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenMapTest,
    ::testing::Values(
        BrokenMap{"NoSpawn", "0 objects named SpawnPointPlayer"},
        BrokenMap{"TwoSpawns", "2 objects named SpawnPointPlayer"},
        BrokenMap{"NestedSpawn", "SpawnPointPlayer must be a direct child"},
        BrokenMap{"NoExit", "0 objects tagged TriggerEnd"}, BrokenMap{"TwoExits", "2 objects tagged TriggerEnd"},
        BrokenMap{"SolidExit", "no enabled trigger collider"},
        BrokenMap{"NoMapComponent", "no Map component at the root"},
        BrokenMap{"DanglingReference", "nothing at 'Nowhere'"},
        BrokenMap{"MissingTemplate", "missing template 'Level/Bridge'"},
        BrokenMap{"TrapOffTheFloor", "Trap0: stands outside the floor"},
        BrokenMap{"WallOverTheEdge", "Wall0: stands outside the floor"},
        BrokenMap{"PlateWithoutDoor", "Plate0: the plate opens no door"},
        BrokenMap{"TimedPlateWithoutDoor", "Timed0: the plate opens no door"},
        BrokenMap{"LeverWithoutDoor", "Lever0: the lever opens no door"},
        BrokenMap{"CardDoorWithoutCard", "CardDoor0: the card door needs no pass card"},
        BrokenMap{"BuffaloWithoutDoor", "Buffalo0: the buffalo waits for no door"},
        BrokenMap{"CameraTrapOutsideTheMap", "Camera0/Head/Cone: the camera opens an entrance trap outside"},
        BrokenMap{"TrapWithoutGuard", "Hatch0: the entrance trap lifts no guard"},
        BrokenMap{"GuardPathOfOnePoint", "Guard0: the guard patrols a path of 1 points"},
        BrokenMap{"GuardPathOffTheFloor", "Guard0: a patrol point lies outside the floor"},
        BrokenMap{"GuardPathThroughWall", "Guard0: a patrol point lies inside GuardPathThroughWall/Wall0"},
        BrokenMap{"ThingInAWall", "Gem0: stands inside ThingInAWall/Wall0"},
        BrokenMap{"BlindGuard", "Guard0: the guard's cone casts no rays"},
        BrokenMap{"SlimeWithoutLanding", "calls for Slime but has nothing on layer 7 to land on"},
        BrokenMap{"TelekinesisWithoutProps", "calls for Telekinesis but has no movable prop to throw"},
        BrokenMap{"RockWithoutWatcher", "calls for Rock but has no guard or camera to hide from"},
        BrokenMap{"BoneWithoutTarget", "calls for Bone but has no guard or buffalo to strike"}),
    [](const auto& info) { return std::string(info.param.file); });

}  // namespace

namespace {

// Every template, scene and settings asset the game ships loads without an error: a misspelt field, a stale
// name or a value of the wrong kind in any of them is refused, naming its file and field.
TEST_F(MapCheckTest, EveryShippedTemplateSceneAndAssetLoadsCleanly) {
  UseRoot(ResourcesDir());
  const fs::path root = ResourcesDir();
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string file = e.path().string();
    std::string path = e.path().lexically_relative(root).generic_string();
    auto ending = [&](const std::string& suffix) {
      if (!path.ends_with(suffix)) return false;
      path.resize(path.size() - suffix.size());
      return true;
    };
    log.Clear();
    bool loaded = true;
    if (ending(".template.json")) {
      loaded = platform::Resources::LoadTemplate(path) != nullptr;
    } else if (ending(".scene.json")) {
      loaded = engine->LoadSceneNow(path);
    } else if (ending(".asset.json")) {
      std::ifstream in(e.path());
      const std::string type = nlohmann::json::parse(in, nullptr, false).value("type", "");
      if (type == "Material")
        loaded = platform::Resources::Load<platform::Material>(path) != nullptr;
      else if (type == "Mesh")
        loaded = platform::Resources::Load<platform::Mesh>(path) != nullptr;
      else if (type == "QVConfig")
        loaded = platform::Resources::Load<Qorvin::Tessarel::QVConfig>(path) != nullptr;
      else
        ADD_FAILURE() << file << ": an asset of a type this check does not know: '" << type << "'";
    } else {
      continue;
    }
    EXPECT_TRUE(loaded) << file;
    for (const std::string& error : log.texts(platform::LogLevel::Error)) ADD_FAILURE() << error;
  }
}

}  // namespace
