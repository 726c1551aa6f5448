// The one-power-at-a-time rule, the countdown, level tables, prices and the Random power.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "game/RegisterGameTypes.h"
#include "game/powers/SpellBase.h"
#include "game/powers/SpellGhost.h"
#include "game/powers/SpellLightning.h"
#include "game/powers/SpellRandom.h"
#include "game/powers/SpellRock.h"
#include "game/powers/SpellSlime.h"
#include "game/powers/SpellTelekinesis.h"
#include "game/powers/SpellsManager.h"
#include "game/progress/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestSupport.h"
#include "toolkit/core/ADataManager.h"

namespace {

using Qorvin::DataManager;
using Qorvin::SpellBase;
using Qorvin::SpellsManager;
using Type = SpellsManager::TypeOfSpell;

// Puts a DataManager and a SpellsManager on one object before each test, so the powers a test
// builds share a single slot, currentSpellUse, and read their levels from the same stored values.
class SpellsTest : public platform::test::EngineTest {
 protected:
  SpellsTest() {
    Qorvin::RegisterGameTypes();  // copies of power buttons are built by type name
    platform::PlayerPrefs::SetStore(nullptr);
    auto& root = platform::GameObject::Create("Managers");
    data = root.AddComponent<DataManager>();
    manager = root.AddComponent<SpellsManager>();
  }
  // The time scale is static and outlives the fixture. Without this reset, a test that stops while
  // time is frozen would leave later tests in the process with countdowns that never move.
  ~SpellsTest() override { platform::Time::SetTimeScale(1.f); }

  // Builds a power on a new object of its own. The name labels only that object, the type comes
  // from T, and the returned pointer is owned by the object, not by the caller.
  template <class T>
  T* Power(const std::string& name) {
    return platform::GameObject::Create(name).AddComponent<T>();
  }

  DataManager* data = nullptr;
  SpellsManager* manager = nullptr;
};

// Each row sets up who holds the slot, makes one call on self, then checks both self's state and
// whom the slot names.
TEST_F(SpellsTest, OnlyOnePowerRunsAtATime) {
  enum class Running { None, Self, Other };
  struct Case {
    const char* name;
    Running running;
    bool forced;
    bool selfActiveAfter;
    bool slotNamesSelf;  // else the slot names the other power (or nothing when it was empty)
  };
  const Case cases[] = {
      {"empty slot starts it", Running::None, false, true, true},
      {"second tap ends it", Running::Self, false, false, false},
      {"another power blocks it", Running::Other, false, false, false},
      {"forced start takes the slot", Running::Other, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* self = Power<Qorvin::SpellGhost>("Self");
    auto* other = Power<Qorvin::SpellRock>("Other");
    // Objects from earlier rows stay in the scene, so the slot is emptied here to make every row
    // start the same way.
    manager->currentSpellUse = nullptr;
    if (c.running == Running::Self) self->ActiveSpell(false);
    if (c.running == Running::Other) other->ActiveSpell(false);

    // In the Self row this is the second call on the same power, which is what turns it into an
    // ending tap.
    self->ActiveSpell(c.forced);

    EXPECT_EQ(self->isActivated, c.selfActiveAfter);
    // The blocked row has slotNamesSelf false with Other running, so it expects other; the
    // second-tap row expects nullptr. The casts give the branches a common type, which SpellGhost*
    // and SpellRock* lack.
    SpellBase* expected = c.slotNamesSelf               ? static_cast<SpellBase*>(self)
                          : c.running == Running::Other ? static_cast<SpellBase*>(other)
                                                        : nullptr;
    EXPECT_EQ(manager->currentSpellUse.get(), expected);
    // Both powers are checked because a forced start can leave the earlier one active, and neither
    // may keep running into the next row.
    if (self->isActivated) self->DisableSpell();
    if (other->isActivated) other->DisableSpell();
  }
}

// A power that ends may clear the slot only while the slot still names it. Here first ends after
// second took over, so clearing unconditionally would let a third power start beside second.
TEST_F(SpellsTest, APowerEndingLateLeavesTheSlotOfThePowerThatRuns) {
  auto* first = Power<Qorvin::SpellGhost>("First");
  auto* second = Power<Qorvin::SpellRock>("Second");
  first->ActiveSpell(false);
  second->ActiveSpell(true);  // as the Random power does

  first->DisableSpell();

  EXPECT_EQ(manager->currentSpellUse.get(), second);
  // So a third power still cannot start next to the running one.
  auto* third = Power<Qorvin::SpellGhost>("Third");
  third->ActiveSpell(false);
  EXPECT_FALSE(third->isActivated);
}

TEST_F(SpellsTest, CountdownRunsOnGameTimeAndEndsThePower) {
  auto* ghost = Power<Qorvin::SpellGhost>("Ghost");  // level 1: 4 s
  ghost->ActiveSpell(false);
  ASSERT_FLOAT_EQ(ghost->timerEffect, 4.f);

  platform::Time::SetTimeScale(0.f);
  // Ten seconds is well past the 4 s duration, so a countdown that ignored the time scale would
  // have ended the power by now.
  Seconds(10);
  EXPECT_TRUE(ghost->isActivated) << "frozen game time must not count down";

  platform::Time::SetTimeScale(1.f);
  // The two waits bracket the limit: 3.9 s is just short of 4 s, and the further 0.2 s brings the
  // total to 4.1 s. The frozen ten seconds count for nothing.
  Seconds(3.9);
  EXPECT_TRUE(ghost->isActivated);
  Seconds(0.2);
  EXPECT_FALSE(ghost->isActivated);
  EXPECT_FALSE(manager->currentSpellUse);

  ghost->ActiveSpell(false);
  EXPECT_TRUE(ghost->isActivated) << "a power can be used again right after it ended";
}

TEST_F(SpellsTest, StartAndEndOfAPowerGoToTheTrace) {
  const std::string path = dataDir.str() + "/trace.jsonl";
  ASSERT_TRUE(platform::Trace::Open(path));
  auto* lightning = Power<Qorvin::SpellLightning>("Lightning");
  lightning->ActiveSpell(false);
  lightning->ActiveSpell(false);  // second tap ends it
  lightning->DisableSpell();      // already ended: no second line
  platform::Trace::Close();

  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Three calls give two lines, one per real change of state. The check is fatal because the lines
  // are indexed right after it.
  ASSERT_EQ(lines.size(), 2u);
  // The trace spells the power "Lighting", like the enumerator, although the class is
  // SpellLightning. Matching a substring leaves the line free to hold other fields.
  EXPECT_NE(lines[0].find(R"("kind":"power","power":"Lighting","on":true)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("power":"Lighting","on":false)"), std::string::npos) << lines[1];
}

TEST_F(SpellsTest, StoredLevelPicksTheTableEntryAndIsClampedToThePlayableRange) {
  struct Case {
    Type type;
    int stored;
    float expected;
  };
  // The stored values 0, -3 and 9 lie outside the playable range and expect an entry from the
  // nearer end of the table: Telekinesis at -3 gives 4, while level 2 gives 5.
  const Case cases[] = {{Type::Ghost, 1, 4.f},     {Type::Ghost, 4, 8.f},       {Type::Rock, 2, 4.5f},
                        {Type::Lighting, 3, 6.f},  {Type::Lighting, 0, 4.f},    {Type::Slime, 9, 22.f},
                        {Type::Telekinesis, 2, 5}, {Type::Telekinesis, -3, 4.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Qorvin::TypeOfSpellName(c.type)) + " at " + std::to_string(c.stored));
    // Writes the raw number under the level's key without going through SetSpellLevel. It has to
    // come before Power, because the value is read from the new component without ever starting
    // it.
    Qorvin::ADataManager::SetInt(DataManager::SpellLevelKey(c.type), c.stored);
    float value = 0.f;
    // The level drives a different field in each power: a duration, a range, a distance or a
    // number of objects. All are compared as float, which holds these small counts exactly.
    switch (c.type) {
      case Type::Ghost:
        value = Power<Qorvin::SpellGhost>("P")->timerEffect;
        break;
      case Type::Rock:
        value = Power<Qorvin::SpellRock>("P")->timerEffect;
        break;
      case Type::Lighting:
        value = Power<Qorvin::SpellLightning>("P")->rangeAOE;
        break;
      case Type::Slime:
        value = Power<Qorvin::SpellSlime>("P")->dist;
        break;
      case Type::Telekinesis:
        value = static_cast<float>(Power<Qorvin::SpellTelekinesis>("P")->objectNumber);
        break;
      default:
        FAIL();
    }
    EXPECT_FLOAT_EQ(value, c.expected);
  }
}

TEST_F(SpellsTest, UpgradePriceGrowsWithTheStoredLevel) {
  manager->pSpellButtonGhost = Power<Qorvin::SpellGhost>("GhostTemplate");
  // The expected prices follow (level + 1) * (level + 2): level 1 gives 2 * 3 = 6 and level 4
  // gives 5 * 6 = 30. The template exists before the levels change, so the price must follow the
  // stored level.
  const std::pair<int, int> levelToPrice[] = {{1, 6}, {2, 12}, {3, 20}, {4, 30}};
  for (auto [level, price] : levelToPrice) {
    data->SetSpellLevel(Type::Ghost, level);
    EXPECT_EQ(manager->SpellCost(Type::Ghost), price) << "level " << level;
  }
}

TEST_F(SpellsTest, RemovingTheSameTypeTwiceRemovesOneButton) {
  auto& bar = platform::GameObject::Create("Bar");
  manager->rootSpellButtons = &bar;
  manager->pSpellButtonGhost = Power<Qorvin::SpellGhost>("GhostTemplate");
  manager->CreateSpell(Type::Ghost);
  manager->CreateSpell(Type::Ghost);
  ASSERT_EQ(bar.children().size(), 2u);

  manager->RemoveSpell(Type::Ghost);
  // A frame passes between the calls so that the first removal can finish before the same type is
  // asked for again.
  Frames(1);
  manager->RemoveSpell(Type::Ghost);
  Frames(1);

  // Two buttons and two removals still leave one button, so the second call for the same type must
  // take nothing away.
  EXPECT_EQ(bar.children().size(), 1u);
}

// Keeps the Random entry of the catalogue, randomTemplate, apart from random, the button the tests
// tap. Ghost and rock are the entries that can be drawn.
class RandomSpellTest : public SpellsTest {
 protected:
  RandomSpellTest() {
    ghost = Power<Qorvin::SpellGhost>("GhostTemplate");
    rock = Power<Qorvin::SpellRock>("RockTemplate");
    randomTemplate = Power<Qorvin::SpellRandom>("RandomTemplate");
    random = Power<Qorvin::SpellRandom>("RandomButton");
  }
  Qorvin::SpellGhost* ghost = nullptr;
  Qorvin::SpellRock* rock = nullptr;
  Qorvin::SpellRandom* randomTemplate = nullptr;
  Qorvin::SpellRandom* random = nullptr;
};

TEST_F(RandomSpellTest, TooSmallACatalogueMakesTheTapDoNothing) {
  for (size_t n : {0u, 1u, 2u}) {
    SCOPED_TRACE(n);
    // Refilled on each pass, then cut to n entries. Since the last two are never drawn, even n = 2
    // leaves 2 - 2 = 0 candidates.
    manager->listOfAllSpell.assign({ghost, rock});
    manager->listOfAllSpell.resize(n);
    random->ActiveSpell(false);
    EXPECT_FALSE(random->isActivated);
    EXPECT_FALSE(random->spell);
    EXPECT_FALSE(manager->currentSpellUse);
  }
}

TEST_F(RandomSpellTest, NeverDrawsTheLastTwoEntries) {
  manager->listOfAllSpell.assign({ghost, rock, randomTemplate, nullptr});  // Random and the empty Glove last
  std::set<SpellBase*> drawn;
  // The set comparison works both ways: an excluded entry would add a member, and a candidate
  // never drawn in 200 tries would be missing.
  for (int i = 0; i < 200; ++i) drawn.insert(manager->RandomSpell().get());
  EXPECT_EQ(drawn, (std::set<SpellBase*>{ghost, rock}));
}

TEST_F(RandomSpellTest, RunsTheDrawnTemplateAndEndsItWithItself) {
  // Three entries minus the last two leave only ghost, so the draw has a known result.
  manager->listOfAllSpell.assign({ghost, randomTemplate, nullptr});
  random->ActiveSpell(false);
  ASSERT_EQ(random->spell.get(), ghost);
  EXPECT_TRUE(ghost->isActivated);
  // The slot names the Random button rather than the power it drew, so the second tap on random
  // counts as ending the running power.
  EXPECT_EQ(manager->currentSpellUse.get(), random);
  EXPECT_FLOAT_EQ(random->timerEffect, ghost->timerEffect);

  random->ActiveSpell(false);  // second tap

  EXPECT_FALSE(random->isActivated);
  EXPECT_FALSE(ghost->isActivated);
  EXPECT_FALSE(random->spell);
  EXPECT_FALSE(manager->currentSpellUse);
}

// Unlike Ghost, which takes an occupied slot when forced, Random gives way to the running power
// even with the flag set.
TEST_F(RandomSpellTest, BlockedByAnotherPowerEvenWhenForced) {
  manager->listOfAllSpell.assign({ghost, randomTemplate, nullptr});
  rock->ActiveSpell(false);
  random->ActiveSpell(true);
  EXPECT_FALSE(random->isActivated);
  EXPECT_EQ(manager->currentSpellUse.get(), rock);
}

}  // namespace
