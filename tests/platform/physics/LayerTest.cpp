// The layer collision matrix: which bodies pass through which colliders, from the defaults, from project
// settings and from code.

#include <gmock/gmock.h>

#include <fstream>

#include "platform/engine/Resources.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::test {
namespace {

class LayerTest : public PhysicsTest {
 protected:
  // A ball sent at 10 units/s towards a wall at x = 2; true when it ends up beyond the wall.
  bool PassesThrough(int ballLayer, int wallLayer, const std::function<void(GameObject& ball)>& midway = nullptr) {
    GameObject& wall = Wall("Wall", {2, 0, 0}, {0.5f, 4, 4}, wallLayer);
    GameObject& ball = Object("Ball", Vec3::zero, ballLayer);
    Rigidbody& rb = Body(ball, false, false);
    ball.AddComponent<SphereCollider>()->SetRadius(0.3f);
    rb.SetVelocity({10, 0, 0});
    Steps(5);
    if (midway) midway(ball);
    Steps(40);
    const bool passed = ball.transform().position().x > 3.f;
    engine->DestroyImmediate(&wall);
    engine->DestroyImmediate(&ball);
    return passed;
  }
};

TEST_F(LayerTest, GhostPassesThroughDefaultWallsOnly) {
  struct Case {
    int ball, wall;
    bool passes;
  };
  for (const Case c : {Case{kGhost, 0, true}, Case{0, 0, false}, Case{kGhost, kEnemies, false},
                       Case{kEnemies, 0, false}, Case{0, kGhost, true}}) {
    SCOPED_TRACE(Layers::LayerToName(c.ball) + " ball, " + Layers::LayerToName(c.wall) + " wall");
    EXPECT_EQ(PassesThrough(c.ball, c.wall), c.passes);
  }
}

TEST_F(LayerTest, ChangingTheLayerOfAMovingBodyTakesEffectAtTheNextStep) {
  EXPECT_TRUE(PassesThrough(0, 0, [](GameObject& ball) { ball.SetLayer(kGhost); }));
}

TEST_F(LayerTest, CodeCanIgnoreAndRestoreAPairOfLayers) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kEnemies, 0));
  Physics::IgnoreLayerCollision(kEnemies, 0);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, kEnemies));
  EXPECT_TRUE(PassesThrough(kEnemies, 0));
  Physics::IgnoreLayerCollision(kEnemies, 0, false);
  EXPECT_FALSE(PassesThrough(kEnemies, 0));
}

TEST_F(LayerTest, TriggersFollowTheMatrixToo) {
  GameObject& zone = Object("Zone", Vec3::zero, 0);
  Box(zone, Vector3(2.f), true);
  Record(zone);
  GameObject& ghost = Object("Ghost", Vec3::zero, kGhost);
  Body(ghost, true);
  Box(ghost, Vector3(0.5f));
  Steps(1);
  EXPECT_THAT(Take(), ::testing::IsEmpty());
  ghost.SetLayer(0);
  Steps(1);
  EXPECT_THAT(Take(), ::testing::ElementsAre("Zone TriggerEnter Ghost"));
}

TEST_F(LayerTest, ProjectSettingsGiveGravityTriggerQueriesAndTheIgnoredPairs) {
  TempDir dir;
  std::ofstream(dir.path() / "ProjectSettings.json")
      << R"({"physics": {"gravity": [0, -2, 0], "queriesHitTriggers": false,
                         "ignoreLayerCollisions": [["Enemies", "Ground"], ["Nobody", "Default"], [1]]}})";
  Resources::SetRoot(dir.str());
  EXPECT_EQ(Physics::gravity(), Vector3(0, -2, 0));
  EXPECT_FALSE(Physics::queriesHitTriggers());
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kEnemies, kGround));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kGhost, 0)) << "a given list replaces the default";
  EXPECT_TRUE(log.Contains(dir.str() + "/ProjectSettings.json: \"physics.ignoreLayerCollisions\" entries must be "
                                       "two layer names"));

  GameObject& ball = Object("Ball", {0, 10, 0});
  Body(ball);
  ball.AddComponent<SphereCollider>();
  Steps(50);
  EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, -2.f, 0.05f);
}

}  // namespace
}  // namespace platform::test
