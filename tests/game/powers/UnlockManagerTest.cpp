// Which powers the stored floor unlocks, and the progress the win screen's panel shows.

#include <gtest/gtest.h>

#include <cmath>

#include "game/RegisterGameTypes.h"
#include "game/powers/SpellGhost.h"
#include "game/powers/SpellLightning.h"
#include "game/powers/SpellsManager.h"
#include "game/powers/UnlockManager.h"
#include "game/progress/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestSupport.h"
#include "toolkit/core/ADataManager.h"

namespace {

using Qorvin::DataManager;
using Qorvin::SpellsManager;
using Qorvin::UnlockManager;
using Type = SpellsManager::TypeOfSpell;

// Moves the stored floor about and checks what the managers make of it: whether a power is locked,
// at which floor it opens, how far the win screen's bar fills, and which buttons survive a level
// start. The three managers sit on one object and are built anew for each test. SetLevel writes
// the floor straight to the store, so the answers must follow the stored value, not one read when
// the managers were built.
class UnlockManagerTest : public platform::test::EngineTest {
 protected:
  UnlockManagerTest() {
    Qorvin::RegisterGameTypes();  // copies of power buttons are built by type name
    platform::PlayerPrefs::SetStore(nullptr);
    auto& root = platform::GameObject::Create("Managers");
    data = root.AddComponent<DataManager>();
    spells = root.AddComponent<SpellsManager>();
    unlock = root.AddComponent<UnlockManager>();
  }
  void SetLevel(int level) { Qorvin::ADataManager::SetInt(DataManager::LEVEL, level); }

  DataManager* data = nullptr;
  SpellsManager* spells = nullptr;
  UnlockManager* unlock = nullptr;
};

TEST_F(UnlockManagerTest, APowerStaysLockedUpToItsFloorAndPowersOutsideTheTableNeverLock) {
  struct Case {
    Type type;
    int level;
    bool locked;
    int floor;
  };
  // A power is still locked on its own floor and opens on the next: Lighting is locked at 3 and
  // open at 4. Types outside the table report floor 0.
  const Case cases[] = {
      {Type::Lighting, 1, true, 3}, {Type::Lighting, 3, true, 3}, {Type::Lighting, 4, false, 3},
      {Type::Bone, 8, true, 8},     {Type::Random, 30, true, 30}, {Type::Random, 31, false, 30},
      {Type::Ghost, 1, false, 0},   {Type::Cop, 1, false, 0},     {Type::BuffaloSpawn, 1, false, 0},
      {Type::Glove, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Qorvin::TypeOfSpellName(c.type)) + " at floor " + std::to_string(c.level));
    SetLevel(c.level);
    // True here means still locked, whatever the name suggests.
    EXPECT_EQ(unlock->SpellIsUnlock(c.type), c.locked);
    EXPECT_EQ(unlock->SpellUnlockLevel(c.type), c.floor);
  }
}

TEST_F(UnlockManagerTest, OnlyTheSevenFakeTypesAreFake) {
  // The range runs past both ends of the fake values, so 7 and 15 are checked as not fake.
  for (int value = 0; value <= 20; ++value) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Qorvin::UnlockManager::IsFake(static_cast<Type>(value)), value >= 8 && value <= 14);
  }
}

TEST_F(UnlockManagerTest, ProgressTowardsTheNextPowerForTheFloorJustWon) {
  struct Case {
    int floorWon;
    Type shown;
    float from, to;
    int percentFrom, percentTo;
  };
  // A power's span starts after the previous power's floor. Bone covers floors 4 to 8, so a win
  // adds a fifth, and floor 8 goes from 4/5 to 5/5.
  const Case cases[] = {
      {1, Type::Lighting, 0.f, 1.f / 3, 0, 33},   {2, Type::Lighting, 1.f / 3, 2.f / 3, 33, 66},
      {3, Type::Lighting, 2.f / 3, 1.f, 66, 100}, {4, Type::Bone, 0.f, 0.2f, 0, 20},
      {8, Type::Bone, 0.8f, 1.f, 80, 100},        {30, Type::Random, 2.f / 3, 1.f, 66, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floorWon);
    ASSERT_EQ(unlock->GetCurrentTypeOfSpellAt(c.floorWon), c.shown);
    const auto [from, to] = unlock->FillRange(c.floorWon);
    EXPECT_NEAR(from, c.from, 1e-5);
    EXPECT_NEAR(to, c.to, 1e-5);
    // Percentages are cut, not rounded: 2/3 reads 66. A fraction just short of 0.2 would pass the
    // tolerance above yet read 19 here.
    EXPECT_EQ(static_cast<int>(std::floor(from * 100.f)), c.percentFrom);
    EXPECT_EQ(static_cast<int>(std::floor(to * 100.f)), c.percentTo);
  }
  EXPECT_EQ(unlock->GetCurrentTypeOfSpellAt(31), Type::None);
}

TEST_F(UnlockManagerTest, AWinWithoutPanelOrTemplatesIsHarmless) {
  // Floor 31 lies past the last entry, so there is no next power to show.
  for (int level : {1, 5, 31}) {
    SetLevel(level);
    unlock->UnlockProcess();
  }
  EXPECT_FALSE(unlock->currentSpell);
}

TEST_F(UnlockManagerTest, StartingALevelRemovesThePowersStillAboveTheFloor) {
  auto& bar = platform::GameObject::Create("Bar");
  spells->rootSpellButtons = &bar;
  spells->pSpellButtonGhost = platform::GameObject::Create("G").AddComponent<Qorvin::SpellGhost>();
  spells->pSpellButtonLightning = platform::GameObject::Create("L").AddComponent<Qorvin::SpellLightning>();
  // Floor 3 matters most: SpellIsUnlock still reports Lighting as locked there, yet RemoveSpell
  // keeps its button.
  for (int level : {1, 3, 4}) {
    SCOPED_TRACE(level);
    SetLevel(level);
    spells->ResetSpellsButtons();
    Frames(1);
    spells->CreateSpell(Type::Ghost);
    spells->CreateSpell(Type::Lighting);
    unlock->RemoveSpell();
    Frames(1);
    // Lightning goes only while the floor is below its unlock floor; Ghost is never in the table.
    EXPECT_EQ(bar.children().size(), level < 3 ? 1u : 2u);
  }
}

}  // namespace
