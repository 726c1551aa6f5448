// Mutant barrels: looted once, each earns one Mutant and counts on the map.

#include <gtest/gtest.h>

#include "game/level/BarrelBehaviour.h"
#include "game/progress/CurrencyManager.h"
#include "platform/fx/ParticleSystem.h"
#include "tests/game/level/LevelElementsTestSupport.h"

namespace Qorvin::test {
namespace {

using Skins = Player::Skins;

// Places barrels in a level that is already being played and touches them with the player. The
// effects are then read from three places: the map's barrel list and count, the currency, and the
// player's form.
class BarrelBehaviourTest : public LevelElementsTest {
 protected:
  void SetUp() override { StartPlaying(); }
  int Mutant() { return CurrencyManager::Instance->GetCurrency(CurrencyManager::CurrencyType::Mutant); }
};

TEST_F(BarrelBehaviourTest, ThreeBarrelsEarnThreeAndASecondTouchNothing) {
  // Earnings are measured against this starting amount, so the test does not depend on what the
  // player already owns.
  const int before = Mutant();
  BarrelBehaviour* barrels[3];
  for (int i = 0; i < 3; ++i) barrels[i] = &Element<BarrelBehaviour>("Elements/Barrel", {2.f * i, 0, 3});
  Frames(1);
  ASSERT_EQ(game().map->barrelList.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(game().map->barrelList[static_cast<size_t>(i)].get(), barrels[i]);
  EXPECT_TRUE(barrels[0]->barrelFX->isPlaying());
  for (auto* b : barrels) Touch(*b);
  // Touched a second time: the totals below stay at 3, not 4.
  Touch(*barrels[1]);
  EXPECT_EQ(game().map->mutantBarrelWon, 3);
  EXPECT_EQ(Mutant(), before + 3);
  EXPECT_FALSE(barrels[0]->barrelFX->isPlaying());
  EXPECT_TRUE(player().isMutant);
  EXPECT_EQ(player().currentSkin, Skins::Mutant);
}

TEST_F(BarrelBehaviourTest, APowerFormKeepsItsLookAndAnUntaggedPlayerLootsNothing) {
  auto& barrel = Element<BarrelBehaviour>("Elements/Barrel", {0, 0, 3});
  Frames(1);
  playerObject->SetTag("Untagged");
  Touch(barrel);
  EXPECT_FALSE(barrel.isLooted);
  playerObject->SetTag("Player");
  player().SetSkin(Skins::Ghost);
  Touch(barrel);
  EXPECT_TRUE(player().isMutant);
  EXPECT_EQ(player().currentSkin, Skins::Ghost);
  // The loot under Ghost only set isMutant. Going back to Basic now gives the Mutant look, because
  // that flag outlives the power form.
  player().SetSkin(Skins::Basic);
  EXPECT_EQ(player().currentSkin, Skins::Mutant);
}

}  // namespace
}  // namespace Qorvin::test
