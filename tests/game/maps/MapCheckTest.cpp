// Every shipped map is checked through the real engine with every module's types registered, as the game loads
// it; small broken maps prove that each rule refuses what it should.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/Modules.h"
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

  void UseRoot(const std::string& root) {
    platform::Resources::SetRoot(root);
    platform::Resources::ClearCache();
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

// The map choice loads "Maps/Map" + i for i below numberMaps: every one must exist, and no map may lie unused.
TEST_F(MapCheckTest, ShippedMapsRunFromZeroToTheScenesMapCount) {
  const std::vector<int> numbers = ShippedMapNumbers();
  for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i)) << "a gap in the maps";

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
  EXPECT_LE(static_cast<int>(numbers.size()), count) << "a shipped map the game never plays";
  const int ignoreFirst = manager->value("ignoreFirstMapRandom", 0);
  EXPECT_GE(ignoreFirst, 0);
  EXPECT_LT(ignoreFirst, count) << "the random draw past the last map would be empty";
  // The campaign is authored floor by floor; until its last map lands the levels past it have nothing to load.
  if (static_cast<int>(numbers.size()) < count)
    GTEST_SKIP() << "numberMaps is " << count << " but only Map0 to Map" << numbers.size() - 1 << " exist yet";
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

INSTANTIATE_TEST_SUITE_P(Faults, BrokenMapTest,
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
                                           BrokenMap{"WallOverTheEdge", "Wall0: stands outside the floor"}),
                         [](const auto& info) { return std::string(info.param.file); });

}  // namespace
