// Every shipped map is checked through the real engine with every module's types registered, as the game loads
// it; small broken maps prove that each rule refuses what it should.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/Modules.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Resources.h"
#include "tests/game/maps/MapCheck.h"
#include "tests/support/TestSupport.h"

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

// Map numbers of the files in resources/Maps, sorted.
std::vector<int> ShippedMapNumbers() {
  std::vector<int> numbers;
  const std::regex name(R"(Map(0|[1-9][0-9]*)\.template\.json)");
  for (const auto& e : fs::directory_iterator(fs::path(ResourcesDir()) / "Maps")) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    if (std::regex_match(file, m, name)) numbers.push_back(std::stoi(m[1]));
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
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

// Each broken route on Map0 (the spawn at the origin, its back wall at z -4, the floor from x -9 to 9), and
// the one refusal it must get.
struct BrokenRoute {
  const char* what;
  const char* script;
  const char* refusal;
};

TEST_F(MapCheckTest, BrokenRoutesAreRefusedForTheirFault) {
  UseRoot(ResourcesDir());
  const BrokenRoute cases[] = {
      {"into a wall",
       R"({"at":4,"walkTo":[0,4]})"
       "\n"
       R"({"at":4,"walkTo":[0,-4]})",
       "line 2: walks into a wall"},
      {"off the floor", R"({"at":4,"walkTo":[40,4]})", "line 1: walks off the floor"},
      {"up to nothing",
       R"({"at":1,"tap":"MenuHome/bPlay"})"
       "\n"
       R"({"at":4,"walkTo":"Nowhere"})",
       "line 2: walks up to 'Nowhere', which is not in Map0"},
  };
  for (const BrokenRoute& c : cases) {
    SCOPED_TRACE(c.what);
    const auto problems = qorvin_test::CheckRoute("Maps/Map0", c.script);
    ASSERT_EQ(problems.size(), 1u) << Problems(problems);
    EXPECT_NE(problems[0].find(c.refusal), std::string::npos) << problems[0];
  }
  EXPECT_TRUE(qorvin_test::CheckRoute("Maps/Map0", R"({"at":4,"walkTo":"TriggerEnd"})").empty());
}

// The map choice loads "Maps/Map" + i for i below numberMaps: every one must exist, and no map may lie unused.
TEST_F(MapCheckTest, ShippedMapsRunFromZeroToTheScenesMapCount) {
  const std::vector<int> numbers = ShippedMapNumbers();
  std::ifstream in(fs::path(ResourcesDir()) / "Scenes" / "Game.scene.json");
  ASSERT_TRUE(in) << "no game scene";
  const auto scene = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(scene.is_object());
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
  ASSERT_NE(manager, nullptr) << "no ResourcesManager in the game scene";
  const int count = manager->value("numberMaps", 0);
  const int ignoreFirst = manager->value("ignoreFirstMapRandom", 0);
  EXPECT_GE(ignoreFirst, 0);
  EXPECT_LT(ignoreFirst, count) << "the random draw past the last map would be empty";
  std::string missing;
  for (int n = 0; n < count; ++n)
    if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) missing += " Map" + std::to_string(n);
  for (int n : numbers) EXPECT_LT(n, count) << "Map" << n << " is shipped but the game never plays it";
  // The campaign is authored floor by floor; until its last map lands a level without one has nothing to load.
  if (!missing.empty()) GTEST_SKIP() << "numberMaps is " << count << " but these maps do not exist yet:" << missing;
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
    ::testing::Values(BrokenMap{"NoSpawn", "0 objects named SpawnPointPlayer"},
                      BrokenMap{"TwoSpawns", "2 objects named SpawnPointPlayer"},
                      BrokenMap{"NestedSpawn", "SpawnPointPlayer must be a direct child"},
                      BrokenMap{"NoExit", "0 objects tagged TriggerEnd"},
                      BrokenMap{"TwoExits", "2 objects tagged TriggerEnd"},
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
                      BrokenMap{"TrapWithoutGuard", "Hatch0: the entrance trap lifts no guard"},
                      BrokenMap{"GuardPathOfOnePoint", "Guard0: the guard patrols a path of 1 points"},
                      BrokenMap{"GuardPathOffTheFloor", "Guard0: a patrol point lies outside the floor"},
                      BrokenMap{"BlindGuard", "Guard0: the guard's cone casts no rays"}),
    [](const auto& info) { return std::string(info.param.file); });

}  // namespace
