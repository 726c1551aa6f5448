// What the stored level sets on each power, and how many buffaloes the BuffaloSpawn power sends out, and where.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/player/PlayerMovement.h"
#include "game/powers/BuffaloBehavior.h"
#include "game/powers/SpellBone.h"
#include "game/powers/SpellBuffaloSpawn.h"
#include "game/powers/SpellChameleon.h"
#include "game/powers/SpellCop.h"
#include "game/powers/SpellFly.h"
#include "game/powers/SpellGhost.h"
#include "game/powers/SpellLightning.h"
#include "game/powers/SpellRock.h"
#include "game/powers/SpellSlime.h"
#include "game/powers/SpellTelekinesis.h"
#include "tests/game/powers/PowerTestSupport.h"

namespace Qorvin::test {
namespace {

using Type = SpellsManager::TypeOfSpell;

class PowerLevelsTest : public PowerTest {
 protected:
  PowerLevelsTest() { SetUpScene(); }

  // The strength a level sets, read from a fresh button of that level.
  float Strength(Type type, int level) {
    switch (type) {
      case Type::Ghost:
        return Button<SpellGhost>(type, level)->timerEffect;
      case Type::Rock:
        return Button<SpellRock>(type, level)->timerEffect;
      case Type::Chameleon:
        return Button<SpellChameleon>(type, level)->timerEffect;
      case Type::Cop:
        return Button<SpellCop>(type, level)->timerEffect;
      case Type::Fly:
        return Button<SpellFly>(type, level)->timerEffect;
      case Type::Bone:
        return Button<SpellBone>(type, level)->rangeAOE;
      case Type::Lighting:
        return Button<SpellLightning>(type, level)->rangeAOE;
      case Type::Slime:
        return Button<SpellSlime>(type, level)->dist;
      case Type::Telekinesis:
        return static_cast<float>(Button<SpellTelekinesis>(type, level)->objectNumber);
      default:
        return -1.f;
    }
  }
};

TEST_F(PowerLevelsTest, EachLevelSetsThePowersStrength) {
  struct Row {
    Type type;
    float byLevel[4];  // levels 1 to 4
  };
  const Row rows[] = {
      {Type::Ghost, {4, 5, 6, 8}},       {Type::Rock, {3.5f, 4.5f, 5.5f, 7.f}},
      {Type::Chameleon, {3, 4, 5, 7}},   {Type::Cop, {5, 6, 7, 9}},
      {Type::Fly, {4, 5, 6, 8}},         {Type::Bone, {4, 5, 6, 8}},
      {Type::Lighting, {4, 5, 6, 8}},    {Type::Slime, {6, 10, 15, 22}},
      {Type::Telekinesis, {4, 5, 6, 8}},
  };
  for (const Row& row : rows)
    for (int level = 1; level <= 4; ++level)
      EXPECT_FLOAT_EQ(Strength(row.type, level), row.byLevel[level - 1])
          << TypeOfSpellName(row.type) << " level " << level;
}

// The level table spawns nothing for a level of 5 or more, but the store reads a stored level outside 1..4 as the
// nearest of them: a stored BuffaloSpawn level past 4 sends out the eight of level 4 (and 0 the two of level 1).
TEST_F(PowerLevelsTest, BuffaloSpawnSendsOutTheLevelsHerdInTableOrderAndEightPastLevelFour) {
  struct Row {
    int level;
    std::vector<float> yaws;  // turns from the player's facing, in spawn order
  };
  const Row rows[] = {
      {0, {0}}, {1, {0, 180}}, {2, {0, 90, -90}}, {3, {0, 180, 90, -90}}, {4, {0, 180, 90, -90, 45, -225, -45, -135}},
      {5, {}},
  };
  Play();
  Frames(2);
  player().transform().SetEulerAngles({0.f, 30.f, 0.f});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    auto* power = Button<::SpellBuffaloSpawn>(Type::BuffaloSpawn, row.level);
    EXPECT_EQ(power->DirectionsForLevel(row.level).size(), row.yaws.size());
    const Row& played = rows[std::clamp(row.level, 1, 4)];
    for (auto* o : Copies("BuffaloVariable")) platform::Destroy(o);
    Frames(1);
    SpellsManager::Instance->currentSpellUse = nullptr;
    power->ActiveSpell(false);
    EXPECT_FLOAT_EQ(movement().playerSpeed, ::SpellBuffaloSpawn::SLOW_SPEED);
    EXPECT_TRUE(PlayerBool(::SpellBuffaloSpawn::BUFFALOSPAWN));
    // Copies are made in order under the map: read them back in that order.
    std::vector<platform::GameObject*> herd;
    for (const auto& child : game().map->gameObject().children())
      if (child->name() == "BuffaloVariable(Clone)" && !child->isDestroyPending()) herd.push_back(child.get());
    ASSERT_EQ(herd.size(), played.yaws.size());
    for (size_t i = 0; i < herd.size(); ++i) {
      const platform::Vector3 expected =
          platform::Quat::Euler(0.f, 30.f + played.yaws[i], 0.f) * platform::Vec3::forward;
      EXPECT_NEAR(glm::distance(herd[i]->transform().forward(), expected), 0.f, 1e-4f) << "buffalo " << i;
      EXPECT_NEAR(glm::distance(herd[i]->transform().position(), player().transform().position()), 0.f, 1e-4f);
    }
    power->ActiveSpell(false);
    EXPECT_FLOAT_EQ(movement().playerSpeed, movement().baseSpeed);
    EXPECT_FALSE(PlayerBool(::SpellBuffaloSpawn::BUFFALOSPAWN));
  }
}

}  // namespace
}  // namespace Qorvin::test
