// The static helpers the game leans on, and the progress store.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/powers/SpellsManager.h"
#include "game/progress/DataManager.h"
#include "game/toolbox/ExtensionMethods.h"
#include "game/toolbox/QvObjectExtensions.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestSupport.h"
#include "toolkit/core/ADataManager.h"

namespace Qorvin::test {
namespace {

using Type = SpellsManager::TypeOfSpell;

TEST(Remap, ClampsToTheSourceRangeThenMapsLinearly) {
  struct Case {
    float value, from1, to1, from2, to2, expected;
  };
  // The bounds limit the input first, so -3 and 12 land on the ends 0 and 1. Inside the range the
  // fraction is scaled: 7 in 5..15 is 0.2 of the way, and 0.25 + 0.2 * 0.5 gives 0.35. A target
  // range may run downwards, as in 100 to 0, where the halfway point is 50.
  const std::vector<Case> cases = {
      {5, 0, 10, 0, 1, 0.5f},
      {-3, 0, 10, 0, 1, 0.f},
      {12, 0, 10, 0, 1, 1.f},
      {2, 0, 3, 0, 1, 2.f / 3.f},
      {15, 10, 20, 100, 0, 50.f},
      {7, 5, 15, 0.25f, 0.75f, 0.35f},
      // from1 above to1: below from1 gives from2, anything else to2.
      {1, 10, 0, 0, 1, 0.f},
      {10, 10, 0, 0, 1, 1.f},
      {20, 10, 0, 0, 1, 1.f},
  };
  for (const auto& c : cases) {
    // Each value occurs once in the table, so the trace alone identifies the failing row.
    SCOPED_TRACE(c.value);
    EXPECT_NEAR(ExtensionMethods::Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.expected, 1e-6f);
  }
  // A source range of zero width yields NaN, not from2. This stays out of the table because NaN
  // compares unequal to everything and EXPECT_NEAR could not accept it.
  EXPECT_TRUE(std::isnan(ExtensionMethods::Remap(4, 4, 4, 0, 1)));
}

TEST(ConvertFloat, ShortensFromNineHundredUpWithOneDecimal) {
  struct Case {
    double score;
    const char* text;
  };
  // Shortened values are cut, not rounded: 950 gives 0.9k and 899999 gives 899.9k. Unshortened
  // ones round, so 12.75 gives 12.8, and negatives are not shortened. A zero decimal is dropped.
  // After T the suffix is a letter pair advancing every three powers of ten: aa is 1e15, so 26
  // steps later 1e93 is ba, and 51 steps later 1e168 is bz, the last one.
  const std::vector<Case> cases = {
      {0, "0"},           {899, "899"},       {900, "0.9k"},    {950, "0.9k"},   {1000, "1k"},   {1250, "1.2k"},
      {150000.5, "150k"}, {899999, "899.9k"}, {1e6, "1M"},      {2.5e9, "2.5B"}, {1e12, "1T"},   {1e15, "1aa"},
      {1e18, "1ab"},      {1e93, "1ba"},      {-5000, "-5000"}, {12.75, "12.8"}, {-3.5, "-3.5"}, {1e168, "1bz"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtensionMethods::ConvertFloat(c.score), c.text) << c.score;
  // Past the last suffix the value keeps its digits.
  EXPECT_EQ(ExtensionMethods::ConvertFloat(1e171), "1000bz");
}

TEST(ForEach, VisitsInOrderReturnsTheSourceAndStopsAtAFailure) {
  std::vector<int> empty;
  int calls = 0;
  // Comparing addresses proves that the caller gets its own container back, not an equal copy.
  EXPECT_EQ(&ExtensionMethods::ForEach(empty, [&](int) { ++calls; }), &empty);
  EXPECT_EQ(calls, 0);

  std::vector<int> values{1, 2, 3, 4};
  std::vector<int> seen;
  EXPECT_THROW(ExtensionMethods::ForEach(values,
                                         [&](int v) {
                                           // The throw comes before the push, so 3 is never
                                           // recorded; the absent 4 shows that the loop ended
                                           // there and the exception reached the caller.
                                           if (v == 3) throw std::runtime_error("stop");
                                           seen.push_back(v);
                                         }),
               std::runtime_error);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

class ObjectLookupTest : public platform::test::EngineTest {};

TEST_F(ObjectLookupTest, GetChildObjectByNameFindsTheFirstDirectChildOnly) {
  platform::GameObject& root = engine->CreateObject("Root");
  platform::GameObject& first = engine->CreateObject("Twin");
  platform::GameObject& second = engine->CreateObject("Twin");
  platform::GameObject& holder = engine->CreateObject("Holder");
  platform::GameObject& deep = engine->CreateObject("Deep");
  // The twins share a name, so the order of attachment decides which one is found.
  first.transform().SetParent(&root.transform());
  second.transform().SetParent(&root.transform());
  holder.transform().SetParent(&root.transform());
  deep.transform().SetParent(&holder.transform());

  EXPECT_EQ(QvObjectExtensions::GetChildObjectByName(root, "Twin"), &first);
  // This has to run before the failing lookups below, since a miss logs a warning by default.
  EXPECT_TRUE(log.texts(platform::LogLevel::Warning).empty());
  EXPECT_EQ(QvObjectExtensions::GetChildObjectByName(root, "twin"), nullptr) << "exact case";
  EXPECT_EQ(QvObjectExtensions::GetChildObjectByName(root, "Deep"), nullptr) << "grandchildren are not searched";
  EXPECT_TRUE(log.Contains("Root do not have object Deep"));
  // Drops the warnings of the earlier misses, so the emptiness check below judges only the lookup
  // that passes false.
  log.Clear();
  EXPECT_EQ(QvObjectExtensions::GetChildObjectByName(root, "Missing", false), nullptr);
  EXPECT_TRUE(log.texts(platform::LogLevel::Warning).empty()) << "quiet without assert";
}

class Tag : public platform::Component {};

TEST_F(ObjectLookupTest, ComponentsInChildrenLeaveTheRootAndInactiveBranchesOut) {
  platform::GameObject& root = engine->CreateObject("Root");
  // The root carries a Tag of its own and has no children yet, so an empty result shows that it is
  // left out.
  root.AddComponent<Tag>();
  EXPECT_TRUE(QvObjectExtensions::GetComponentsInChildrenWithoutParent<Tag>(root).empty());
  EXPECT_TRUE(QvObjectExtensions::GetComponentsInChildrenWithoutParent<platform::Transform>(root).empty());

  platform::GameObject& a = engine->CreateObject("A");
  platform::GameObject& a1 = engine->CreateObject("A1");
  platform::GameObject& off = engine->CreateObject("Off");
  platform::GameObject& offChild = engine->CreateObject("OffChild");
  a.transform().SetParent(&root.transform());
  a1.transform().SetParent(&a.transform());
  off.transform().SetParent(&root.transform());
  offChild.transform().SetParent(&off.transform());
  Tag* ta1 = a1.AddComponent<Tag>();
  offChild.AddComponent<Tag>();
  // Only the parent is switched off; OffChild and its Tag must vanish from the results through
  // their ancestor.
  off.SetActive(false);

  // A1 is a grandchild, so this search goes deeper than GetChildObjectByName does.
  EXPECT_EQ(QvObjectExtensions::GetComponentsInChildrenWithoutParent<Tag>(root), std::vector<Tag*>{ta1});
  const auto nodes = QvObjectExtensions::GetComponentsInChildrenWithoutParent<platform::Transform>(root);
  // Parents come before their children in the result.
  EXPECT_EQ(nodes, (std::vector<platform::Transform*>{&a.transform(), &a1.transform()}));
}

class DataManagerTest : public platform::test::EngineTest {
 protected:
  // A new in-memory store for each test keeps saved values from leaking between tests, which the
  // fresh install checks depend on.
  DataManagerTest() { platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>()); }
  ~DataManagerTest() override { platform::PlayerPrefs::SetStore(nullptr); }
  // Each call creates another object and component, so a test calls this once and keeps the
  // reference.
  DataManager& data() { return *engine->CreateObject("Game").AddComponent<DataManager>(); }
};

TEST_F(DataManagerTest, FreshInstallDefaultsAndLevelSteps) {
  DataManager& d = data();
  EXPECT_EQ(d.GetLevel(), 1);
  EXPECT_EQ(d.GetSpellLevel(Type::Ghost), 1);
  EXPECT_FALSE(d.IsNewSlotUnlocked());
  // Level 1 is the floor: stepping back from it changes nothing.
  EXPECT_EQ(d.PrevLevel(), 1);
  EXPECT_EQ(ADataManager::GetInt("LEVEL"), 1);
  EXPECT_EQ(d.NextLevel(), 2);
  EXPECT_EQ(d.NextLevel(), 3);
  // ADataManager reads this value as LEVEL, while PlayerPrefs holds it as LEVEL1. Changing the
  // suffix would leave existing saves under a key that is no longer read.
  EXPECT_EQ(platform::PlayerPrefs::GetInt("LEVEL1"), 3) << "stored through the versioned key";
  d.SetNewSlotUnlock();
  EXPECT_TRUE(d.IsNewSlotUnlocked());
  d.SetSpellLevel(Type::Lighting, 3);
  // The spelling Lighting is part of the stored key, so altering that text would lose saved
  // levels.
  EXPECT_EQ(platform::PlayerPrefs::GetInt("SPELL_LEVEL_Lighting1"), 3);
}

TEST_F(DataManagerTest, StoredPowerLevelsOutsideOneToFourAreClampedWithAWarning) {
  struct Case {
    int stored, read;
    bool warned;
  };
  DataManager& d = data();
  for (const Case c : {Case{1, 1, false}, Case{4, 4, false}, Case{0, 1, true}, Case{-2, 1, true}, Case{5, 4, true},
                       Case{99, 4, true}}) {
    SCOPED_TRACE(c.stored);
    // Without this, warnings from earlier cases would add to the count.
    log.Clear();
    d.SetSpellLevel(Type::Rock, c.stored);
    EXPECT_EQ(d.GetSpellLevel(Type::Rock), c.read);
    // The count spans both the write and the read, so an out-of-range level such as 5 may warn
    // just once for the pair.
    EXPECT_EQ(log.texts(platform::LogLevel::Warning).size(), c.warned ? 1u : 0u);
  }
}

}  // namespace
}  // namespace Qorvin::test
