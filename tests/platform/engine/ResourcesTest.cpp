#include <gtest/gtest.h>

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
