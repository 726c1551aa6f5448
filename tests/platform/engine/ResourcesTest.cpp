#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Resources.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

class ResourcesTest : public EngineTest {
 protected:
  ResourcesTest() { RegisterProbeTypes(); }
};

TEST_F(ResourcesTest, FolderMatchesWholePathComponentsInPathOrder) {
  auto all = Resources::LoadAll<TextAsset>("engine/I18n");
  std::vector<std::string> names;
  for (auto& [name, asset] : all) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"EN", "DE", "FR"}));  // sorted by path: EN.txt, Extra/DE.json, FR.txt
  EXPECT_EQ(all[0].second->text, "hello\n");
  EXPECT_EQ(all[0].second->path(), "engine/I18n/EN");
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("engine/I18").empty());
}

TEST_F(ResourcesTest, OneResourceAndAMissingOne) {
  auto fr = Resources::Load<TextAsset>("engine/I18n/FR");
  ASSERT_TRUE(fr);
  EXPECT_EQ(fr->text, "bonjour\n");
  EXPECT_EQ(Resources::Load<TextAsset>("engine/I18n/FR"), fr);
  EXPECT_EQ(Resources::Load<TextAsset>("engine/I18n/XX"), nullptr);
  EXPECT_TRUE(log.Contains("could not be found"));
  // A template file is not a text resource.
  EXPECT_EQ(Resources::Load<TextAsset>("engine/Guard"), nullptr);
}

TEST_F(ResourcesTest, NumberedSeriesStopsAtTheFirstGap) {
  auto maps = Resources::LoadTemplateSeries("engine/Maps/Map", 0);
  ASSERT_EQ(maps.size(), 3u);
  EXPECT_EQ(maps[2]->name(), "Map2");
  EXPECT_EQ(Resources::LoadTemplateSeries("engine/Maps/Map", 1).size(), 2u);
  auto named = Resources::LoadAllTemplates("engine/Maps");
  ASSERT_EQ(named.size(), 4u);
  EXPECT_EQ(named[3].first, "Map4");
}

}  // namespace
}  // namespace platform::test

namespace platform::test {
namespace {

TEST_F(ResourcesTest, TemplateDestroyedImmediatelyLoadsAgainFromItsFile) {
  GameObject* first = Resources::LoadTemplate("engine/Guard");
  ASSERT_NE(first, nullptr);
  first->GetComponent<Probe>()->speed = 99.f;  // a change only the destroyed copy had
  Ref<GameObject> old(first);
  engine->DestroyImmediate(first);
  ASSERT_FALSE(old);
  EXPECT_TRUE(Resources::TemplateExists("engine/Guard"));
  GameObject* again = Resources::LoadTemplate("engine/Guard");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isInert());
  EXPECT_FLOAT_EQ(again->GetComponent<Probe>()->speed, 2.5f);
  EXPECT_EQ(Resources::LoadTemplate("engine/Guard"), again);
  GameObject* copy = Instantiate(*Resources::LoadTemplate("engine/Squad"));  // nests the reloaded one
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->FindChild("Alpha")->GetComponent<Probe>()->speed, 2.5f);
}

}  // namespace
}  // namespace platform::test

namespace platform::test {
namespace {

// Links are followed to where they lead: only files that really lie under the root are resources, however the
// lookups before met their folders.
TEST_F(ResourcesTest, LinksOnlyReachFilesUnderTheRoot) {
  namespace fs = std::filesystem;
  TempDir tmp;
  const fs::path root = tmp.path() / "res", outside = tmp.path() / "outside";
  fs::create_directories(root / "Text");
  fs::create_directories(outside);
  for (const fs::path& f : {root / "Text/Here.txt", outside / "Away.txt"}) std::ofstream(f) << "x";
  fs::create_symlink(outside / "Away.txt", root / "Text/ToAway.txt");
  fs::create_symlink(root / "Text/Here.txt", root / "Text/ToHere.txt");
  fs::create_directory_symlink(outside, root / "Out");
  fs::create_directory_symlink(root / "Text", root / "Alias");
  Resources::SetRoot(root.string());
  const struct {
    const char* path;
    bool found;
  } cases[] = {
      {"Text/Here", true},    {"Text/ToHere", true}, {"Alias/Here", true},    {"Alias/ToHere", true},
      {"Text/ToAway", false}, {"Out/Away", false},   {"Alias/ToAway", false},
  };
  for (int pass = 0; pass < 2; ++pass)  // the second pass meets every folder already looked at
    for (const auto& c : cases) EXPECT_EQ(Resources::Exists<TextAsset>(c.path), c.found) << c.path << " " << pass;

  // A folder turned into a link once the cache is cleared is followed anew.
  fs::remove_all(root / "Text");
  fs::create_directory_symlink(outside, root / "Text");
  std::ofstream(outside / "Here.txt") << "x";
  Resources::ClearCache();
  EXPECT_FALSE(Resources::Exists<TextAsset>("Text/Here"));
}

// Lookups remember what they found, but never across a cleared cache or another root.
TEST_F(ResourcesTest, AFoundPathIsLookedUpAgainOnceTheCacheIsCleared) {
  namespace fs = std::filesystem;
  TempDir tmp;
  fs::create_directories(tmp.path() / "a");
  fs::create_directories(tmp.path() / "b");
  std::ofstream(tmp.path() / "a/Note.txt") << "x";
  Resources::SetRoot((tmp.path() / "a").string());
  EXPECT_TRUE(Resources::ResolveAny("Note"));
  EXPECT_FALSE(Resources::ResolveAny("Other"));
  fs::remove(tmp.path() / "a/Note.txt");
  Resources::ClearCache();
  EXPECT_FALSE(Resources::ResolveAny("Note"));
  std::ofstream(tmp.path() / "a/Note.txt") << "x";
  EXPECT_TRUE(Resources::ResolveAny("Note"));
  Resources::SetRoot((tmp.path() / "b").string());
  EXPECT_FALSE(Resources::ResolveAny("Note"));
}

}  // namespace
}  // namespace platform::test

namespace platform::test {
namespace {

struct Tuning : ScriptableAsset {
  float gain = 1.f;
  void Fields(FieldVisitor& v) override { v("gain", gain); }
};

// Settings assets and scenes name what they hold as templates do: a member nothing reads is refused.
TEST_F(ResourcesTest, AssetsAndScenesWithAnUnknownMemberAreRefusedNamingIt) {
  TempDir root;
  Resources::RegisterAssetType<Tuning>("Tuning");
  std::ofstream(root.path() / "Good.asset.json") << R"({"type": "Tuning", "gain": 2})";
  std::ofstream(root.path() / "Misspelt.asset.json") << R"({"type": "Tuning", "gian": 2})";
  std::ofstream(root.path() / "Misspelt.scene.json") << R"({"objects": [], "objetcs": [{"name": "Lost"}]})";
  Resources::SetRoot(root.str());
  auto good = Resources::Load<Tuning>("Good");
  ASSERT_TRUE(good);
  EXPECT_FLOAT_EQ(good->gain, 2.f);
  EXPECT_EQ(Resources::Load<Tuning>("Misspelt"), nullptr);
  EXPECT_TRUE(log.Contains("Misspelt.asset.json: Tuning: unknown field 'gian'"));
  log.Clear();
  EXPECT_FALSE(engine->LoadSceneNow("Misspelt"));
  EXPECT_TRUE(log.Contains("Misspelt.scene.json: scene: unknown member 'objetcs'"));
}

}  // namespace
}  // namespace platform::test
