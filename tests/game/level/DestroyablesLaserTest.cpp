// Laser barriers: beams that electrocute the player, and a collapse that runs once.

#include <gtest/gtest.h>

#include <cmath>

#include "game/level/DestroyablesLaser.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "tests/game/level/LevelElementsTestSupport.h"
#include "toolkit/online/AnalyticsManager.h"

namespace Qorvin::test {
namespace {

class DestroyablesLaserTest : public LevelElementsTest {
 protected:
  void SetUp() override { StartPlaying(); }
  int LiveBeams(const DestroyablesLaser& laser) {
    int n = 0;
    for (const auto& beam : laser.lasers) n += beam && !beam->isDestroyPending();
    return n;
  }
};

TEST_F(DestroyablesLaserTest, SceneStartShowsTheBeamsAndDrawsASignedValueEach) {
  auto& laser = Element<DestroyablesLaser>("Elements/LaserBarrier", {0, 0, 4});
  Frames(1);
  EXPECT_TRUE(laser.destroyable->activeSelf());
  EXPECT_FALSE(laser.oldLaser->activeSelf());
  ASSERT_EQ(laser.speeds.size(), laser.lasers.size());
  for (float s : laser.speeds) {
    EXPECT_GE(std::fabs(s), 0.5f);
    EXPECT_LE(std::fabs(s), 1.5f);
  }
}

TEST_F(DestroyablesLaserTest, CollapsesOnceAndSkipsBeamsAlreadyGone) {
  auto& laser = Element<DestroyablesLaser>("Elements/LaserBarrier", {0, 0, 4});
  Frames(1);
  ASSERT_EQ(laser.lasers.size(), 4u);
  laser.speeds = {1.f, -0.8f, 1.4f, 0.6f};
  // A beam already gone before the collapse.
  platform::Destroy(laser.lasers[2].get());
  Frames(1);
  const float x3 = laser.lasers[3]->transform().position().x;

  laser.OnDestroLaser();
  const int tweens = platform::Tweens::Count(*laser.lasers[1]) + platform::Tweens::Count(*laser.lasers[3]);
  laser.OnDestroLaser();
  EXPECT_EQ(platform::Tweens::Count(*laser.lasers[1]) + platform::Tweens::Count(*laser.lasers[3]), tweens);
  EXPECT_TRUE(laser.collapsed());

  Frames(2);
  // The barrier's trigger, its first collider, goes at once: the collapse stops the harm before the beams fade.
  EXPECT_EQ(laser.GetComponentInChildren<platform::Collider>(), nullptr);
  // A negative value vanishes on its first update; a positive one shrinks and slides towards +x over its time.
  EXPECT_FALSE(laser.lasers[1]);
  ASSERT_TRUE(laser.lasers[3]);
  Seconds(0.35);
  EXPECT_NEAR(laser.lasers[3]->transform().position().x, x3 + 1.2f, 1e-3);
  EXPECT_TRUE(laser.lasers[0]);
  Seconds(0.7);
  EXPECT_FALSE(laser.lasers[0]);
  EXPECT_EQ(LiveBeams(laser), 0);
}

TEST_F(DestroyablesLaserTest, ABeamElectrocutesThePlayerAndLosesTheLevel) {
  auto& laser = Element<DestroyablesLaser>("Elements/LaserBarrier", {0, 0, 4});
  Frames(1);
  platform::Collider* field = laser.GetComponentInChildren<platform::Collider>();
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->gameObject().CompareTag("Laser"));
  player().OnTriggerEnter(*field);
  EXPECT_EQ(game().state(), Game::States::Lose);
  auto* analytics = Tessarel::QVManager::instance->analyticsManager.get();
  ASSERT_TRUE(analytics && analytics->session());
  int laserEvents = 0;
  for (const auto& [name, count] : analytics->session()->events)
    if (name == "custom_event_1") laserEvents = count;
  EXPECT_EQ(laserEvents, 1);
}

}  // namespace
}  // namespace Qorvin::test
