// Bodies in a real Bullet world: gravity, constraints, forces by mode, physics moves, and transforms that move
// bodies or are moved by them.

#include <gmock/gmock.h>

#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::test {
namespace {

// Puts bodies into a stepped Bullet world and compares the velocities and poses that come out with
// values worked out by hand. A test builds objects through the fixture, changes a body or its
// transform, calls Steps and then reads both sides back. Fifty steps make one second, so a step is
// 0.02 s and the expected distances follow from the step counts. Checks placed before a Steps call
// matter as much as those after it, since they pin down what takes effect at once and what waits
// for the step.
class RigidbodyTest : public PhysicsTest {
 protected:
  Rigidbody& Ball(const Vector3& at, bool gravity = true, float mass = 1.f) {
    GameObject& o = Object("Ball", at);
    Rigidbody& rb = Body(o, false, gravity);
    rb.SetMass(mass);
    o.AddComponent<SphereCollider>()->SetRadius(0.5f);
    return rb;
  }
};

TEST_F(RigidbodyTest, GravityPullsOnlyBodiesThatUseIt) {
  Rigidbody& falling = Ball({0, 100, 0});
  Rigidbody& floating = Ball({5, 100, 0}, false);
  Steps(50);  // one second
  EXPECT_NEAR(falling.velocity().y, -9.81f, 0.1f);
  // A fall of one second covers about 4.9 units, so the ball is near 95 and the limit of 96 leaves
  // room for integration error.
  EXPECT_LT(falling.transform().position().y, 96.f);
  EXPECT_EQ(floating.transform().position().y, 100.f);
  floating.SetUseGravity(true);
  Steps(10);
  // Ten steps are 0.2 s, which gives about -1.96; the bound only proves that gravity switched on
  // late still takes hold.
  EXPECT_LT(floating.velocity().y, -1.f);
}

TEST_F(RigidbodyTest, ForcesByModeChangeTheVelocityOnceAtTheNextStep) {
  struct Case {
    ForceMode mode;
    float mass;
    Vector3 push;
    int calls;
    // Force and Impulse are divided by the mass, Acceleration and VelocityChange are not; Force
    // and Acceleration are also scaled by the step time. With a step of 0.02 s, a Force of 10 on
    // mass 2 gives 0.1, while a VelocityChange of 1 gives 1 even on mass 4.
    float expectedDeltaV;
  };
  const float dt = Time::fixedDeltaTime();
  const std::vector<Case> cases = {
      {ForceMode::Force, 2.f, {10, 0, 0}, 1, 10.f / 2.f * dt},
      {ForceMode::Force, 2.f, {10, 0, 0}, 3, 3 * 10.f / 2.f * dt},  // pushes of one frame add up
      {ForceMode::Acceleration, 2.f, {5, 0, 0}, 1, 5.f * dt},
      {ForceMode::Impulse, 2.f, {2, 0, 0}, 1, 1.f},
      {ForceMode::VelocityChange, 4.f, {1, 0, 0}, 1, 1.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody& rb = Ball({0, 0, 0}, false, c.mass);
    Steps(1);
    for (int i = 0; i < c.calls; ++i) rb.AddForce(c.push, c.mode);
    EXPECT_EQ(rb.velocity().x, 0.f) << "nothing happens before the step";
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expectedDeltaV, 1e-4f);
    // A force that was not cleared after its step would go on adding here: the first case would
    // read 0.3 instead of 0.1.
    Steps(2);
    EXPECT_NEAR(rb.velocity().x, c.expectedDeltaV, 1e-4f) << "applied once";
    // The next case puts its ball at the same point, so this one has to be gone at once or the two
    // would overlap and push each other apart.
    engine->DestroyImmediate(&rb.gameObject());
  }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesAndGravity) {
  GameObject& o = Object("Lift", {0, 3, 0});
  Rigidbody& rb = Body(o, true);
  Box(o);
  rb.AddForce({0, 100, 0}, ForceMode::Impulse);
  Steps(10);
  EXPECT_EQ(o.transform().position(), Vector3(0, 3, 0));
  // The body must now start falling from rest. An upward impulse stored while it was kinematic
  // would show here, as it would work against the fall.
  rb.SetIsKinematic(false);
  Steps(10);
  EXPECT_LT(o.transform().position().y, 3.f);
}

TEST_F(RigidbodyTest, FrozenRotationHoldsAgainstTorqueAndOffCentreHits) {
  GameObject& held = Object("Held");
  Rigidbody& heldRb = Body(held, false, false);
  Box(held);
  heldRb.SetConstraints(RigidbodyConstraints::FreezeRotation);
  GameObject& free = Object("Free", {5, 0, 0});
  Rigidbody& freeRb = Body(free, false, false);
  Box(free);
  // The free box is the control: it gets the same torque and the same hit, which proves that these
  // are strong enough to turn a box that isn't frozen.
  for (Rigidbody* rb : {&heldRb, &freeRb}) rb->AddTorque({0, 50, 0}, ForceMode::Impulse);
  // And something hits each of them off-centre.
  for (float x : {0.f, 5.f}) {
    GameObject& bullet = Object("Bullet", {x + 0.4f, 0, -3});
    Rigidbody& b = Body(bullet, false, false);
    bullet.AddComponent<SphereCollider>()->SetRadius(0.2f);
    // At 20 units a second the bullet covers 12 units in the 30 steps below, enough to reach the
    // box from z = -3.
    b.SetVelocity({0, 0, 20});
  }
  Steps(30);
  // Compared exactly, because a frozen axis must hold zero and not merely a small spin.
  EXPECT_EQ(heldRb.angularVelocity(), Vector3(0.f));
  EXPECT_LT(Quat::Angle(held.transform().rotation(), Quat::identity), 1e-3f);
  EXPECT_GT(Quat::Angle(free.transform().rotation(), Quat::identity), 10.f);
}

TEST_F(RigidbodyTest, FrozenHeightKeepsABodyUpDespiteGravityAndVelocity) {
  Rigidbody& rb = Ball({0, 1, 0});
  rb.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb.SetVelocity({3, 7, 0});
  // The frozen axis is cut out of the velocity as it is set, before a step runs: 7 becomes 0 and
  // the free x part stays.
  EXPECT_EQ(rb.velocity(), Vector3(3, 0, 0));
  Steps(25);
  EXPECT_EQ(rb.transform().position().y, 1.f);
  // 25 steps are 0.5 s, so 3 units a second give 1.5.
  EXPECT_NEAR(rb.transform().position().x, 1.5f, 0.05f);
}

TEST_F(RigidbodyTest, MoveRotationTurnsTheBodyToFaceADirection) {
  // The player: rotation frozen, turned only through the physics move.
  Rigidbody& rb = Ball({0, 0, 0}, false);
  rb.SetFreezeRotation(true);
  // This direction lies 135 degrees away from forward, so a turn that was skipped or only partly
  // made can't pass.
  const Vector3 facing = Normalized(Vector3(1, 0, -1));
  rb.MoveRotation(Quat::LookRotation(facing, Vec3::up));
  EXPECT_EQ(rb.transform().forward(), Vec3::forward) << "turns at the step";
  Steps(1);
  EXPECT_LT(glm::length(rb.transform().forward() - facing), 1e-4f);
  EXPECT_LT(glm::length(rb.rotation() * Vec3::forward - facing), 1e-4f);
}

TEST_F(RigidbodyTest, KinematicMovePositionSweepsAndPushesWhatIsInTheWay) {
  GameObject& pusher = Object("Pusher", {-2, 0, 0});
  Rigidbody& kinematic = Body(pusher, true);
  // The box's front face starts at x = -1.5 and the ball's near side is at -0.5, so they meet
  // about halfway through the 20 moves.
  Box(pusher, {1, 2, 2});
  Rigidbody& ball = Ball({0, 0, 0}, false);
  for (int i = 1; i <= 20; ++i) {
    // The target is worked out from i and not from the current position, so rounding does not
    // build up; the last one is -2 + 0.1 * 20 = 0.
    kinematic.MovePosition({-2.f + 0.1f * i, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 0.f, 1e-4f) << "the transform follows the move";
  EXPECT_GT(ball.transform().position().x, 0.5f);
  EXPECT_GT(ball.velocity().x, 0.f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  Rigidbody& rb = Ball({0, 0, 0}, false);
  rb.SetVelocity({1, 0, 0});
  Steps(1);
  rb.transform().SetPosition({10, 5, 0});
  EXPECT_EQ(rb.position(), Vector3(10, 5, 0)) << "the body's pose follows before the next step";
  Steps(1);
  // One step at 1 unit a second after the jump gives 10.02. The jump itself must not count as
  // motion, or the velocity checked next would be huge.
  EXPECT_NEAR(rb.transform().position().x, 10.f + Time::fixedDeltaTime(), 1e-4f);
  EXPECT_EQ(rb.velocity(), Vector3(1, 0, 0));
}

TEST_F(RigidbodyTest, BodyUnderATurningParentIsCarriedWithIt) {
  // The rotating room: the player becomes its child and turns with it.
  GameObject& room = Wall("Room", Vec3::zero, {10, 1, 10});
  Rigidbody& player = Ball({3, 2, 0}, false);
  // The true keeps the ball's world position while its parent changes, so it still starts from (3,
  // 2, 0).
  player.transform().SetParent(&room.transform(), true);
  Steps(1);
  room.transform().SetRotation(Quat::Euler(0, 90, 0));
  Steps(1);
  // A quarter turn about y takes (3, 2, 0) to (0, 2, -3). The transform and the body are both
  // checked, since either could be left behind.
  EXPECT_LT(glm::length(player.transform().position() - Vector3(0, 2, -3)), 1e-3f);
  EXPECT_LT(glm::length(player.position() - Vector3(0, 2, -3)), 1e-3f);
}

TEST_F(RigidbodyTest, CollidersBelowABodyMoveWithItAndQueriesFollow) {
  GameObject& guard = Object("Guard", {0, 0, 0});
  Rigidbody& rb = Body(guard, false, false);
  GameObject& head = Object("Head");
  head.transform().SetParent(&guard.transform());
  head.transform().SetLocalPosition({0, 2, 0});
  head.AddComponent<SphereCollider>()->SetRadius(0.25f);
  rb.SetVelocity({5, 0, 0});
  Steps(10);
  RaycastHit hit;
  // Ten steps at 5 units a second bring the head to x = 1 and y = 2, so the ray meets it only if
  // the child collider moved with the body.
  ASSERT_TRUE(Physics::Raycast({1.f, 2, -5}, Vec3::forward, hit));
  EXPECT_EQ(hit.gameObject(), &guard) << "the hit counts for the body's object";
  EXPECT_EQ(hit.collider->gameObject().name(), "Head");
  EXPECT_EQ(hit.rigidbody(), &rb);
}

}  // namespace
}  // namespace platform::test
