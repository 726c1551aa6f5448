// Player movement: the stick turned into a world speed by the camera, the 0.1 threshold, a facing that never
// comes from a zero horizontal speed, and the body held still outside play.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Joystick.h"
#include "tests/game/GameSceneTestSupport.h"

namespace Qorvin::test {
namespace {

using States = Game::States;
using platform::Vector3;

// A NaN in either vector makes the comparison false, so a broken value counts as not near.
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) { return platform::Distance(a, b) < eps; }
bool Finite(const platform::Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The camera turns the stick first and the world z of the result is doubled after, whichever stick
// axis fed it. With the camera turned to +x, up gives x 8, undoubled, and right gives z -16. In
// the diagonal case x is -0.6 x 8 = -4.8 and z is -0.8 x 16 x cos 50.
TEST(MovementMapping, TheStickTurnsWithTheCameraAndWorldZIsDoubled) {
  const float s50 = std::sin(50.f * platform::Mathf::Deg2Rad), c50 = std::cos(50.f * platform::Mathf::Deg2Rad);
  struct Case {
    const char* name;
    Vector3 cameraEuler;
    float h, v;
    Vector3 expected;
  };
  const std::vector<Case> cases = {
      {"level camera, up", {0, 0, 0}, 0, 1, {0, 0, 16}},
      {"level camera, right", {0, 0, 0}, 1, 0, {8, 0, 0}},
      {"pitched 50, up", {50, 0, 0}, 0, 1, {0, -8 * s50, 16 * c50}},
      {"pitched 50, right", {50, 0, 0}, 1, 0, {8, 0, 0}},
      {"pitched 50, diagonal", {50, 0, 0}, -0.6f, -0.8f, {-4.8f, 6.4f * s50, -12.8f * c50}},
      {"turned to +x, up", {0, 90, 0}, 0, 1, {8, 0, 0}},
      {"turned to +x, right", {0, 90, 0}, 1, 0, {0, 0, -16}},
      {"no input", {50, 30, 0}, 0, 0, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 got = PlayerMovement::SpeedVector(platform::Quat::Euler(c.cameraEuler), c.h, c.v, 8.f);
    EXPECT_TRUE(Near(got, c.expected)) << got.x << " " << got.y << " " << got.z;
  }
}

class MovementTest : public GameSceneTest {
 protected:
  // Dereferenced unchecked, so a test that builds the scene without a joystick must not call it.
  platform::Joystick& stick() { return *gameObject->GetComponentInChildren<platform::Joystick>(); }
  // One frame holding exactly one fixed step.
  void Step(int n = 1) { Frames(n, platform::Time::fixedDeltaTime()); }
  void Play() {
    game().SetState(States::SelectPower);
    game().SetState(States::Playing);
    WaitForPlayer();
  }
  Vector3 Facing() { return playerObject->transform().forward(); }
};

TEST_F(MovementTest, DeflectionsMoveAndTurnThePlayerAboveTheThresholdOnly) {
  struct Case {
    const char* name;
    platform::Vector2 input;
    bool moves;
    Vector3 facing;  // after the steps; zero: unchanged
  };
  const std::vector<Case> cases = {
      {"released stick", {0, 0}, false, {0, 0, 0}},
      {"tiny push stays under 0.1", {0.01f, 0}, false, {0, 0, 0}},
      {"up walks away from the camera", {0, 1}, true, {0, 0, 1}},
      {"left", {-1, 0}, true, {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartGame();
    Play();
    Step();
    const Vector3 before = Facing();
    stick().SetInput(c.input);
    Step(3);
    const Vector3 expectedFacing = c.facing == Vector3{0, 0, 0} ? before : c.facing;
    const Vector3 velocity = movement().rb()->velocity();
    // Height is left out, as falling would count as walking. The bound of 1 lies well under the
    // walking speeds, 8 to the left and 16 x cos 50, about 10.3, upward. A tiny push taken as
    // walking would give just 0.01 x 8 = 0.08, so there it is the facing check that would show it.
    const float horizontal = std::hypot(velocity.x, velocity.z);
    EXPECT_EQ(horizontal > 1.f, c.moves) << horizontal;
    EXPECT_TRUE(Finite(playerObject->transform().rotation()));
    EXPECT_TRUE(Near(Facing(), expectedFacing, 1e-3f)) << Facing().x << " " << Facing().y << " " << Facing().z;
  }
}

// The animator value eases toward the speed: one step leaves it between 0 and the end value, and
// 40 more bring it within 0.2 of 16 x cos 50, about 10.3.
TEST_F(MovementTest, WalkingDrivesSpeedYTowardTheForwardSpeed) {
  StartGame();
  Play();
  Step();
  stick().SetInput({0, 1});
  Step();
  const float first = player().selfAnimator->GetFloat(Player::SPEED_Y);
  Step(40);
  const float settled = player().selfAnimator->GetFloat(Player::SPEED_Y);
  const float c50 = std::cos(50.f * platform::Mathf::Deg2Rad);
  EXPECT_GT(first, 0.f);
  EXPECT_LT(first, settled) << "damped, not set at once";
  EXPECT_NEAR(settled, 16.f * c50, 0.2f);
  EXPECT_EQ(player().selfAnimator->GetFloat(Player::SPEED_X), 0.f);
}

TEST_F(MovementTest, ACameraLookingStraightDownNeverTurnsThePlayerFromAZeroHorizontalSpeed) {
  StartGame();
  Play();
  // Face -x first, so a facing rebuilt from nothing (+z) would show.
  Step();
  stick().SetInput({-1, 0});
  Step(3);
  // The stick is let go before the camera tips, so the facing read next owes nothing to the new
  // view.
  stick().Release();
  cam().vcam->transform().SetRotation(platform::Quat::Euler(90, 0, 0));
  Step(2);
  const Vector3 before = Facing();
  ASSERT_TRUE(Near(before, {-1, 0, 0}, 1e-3f));
  // Seen from straight above, up on the stick maps to world -y: the speed is 8 long, yet its
  // horizontal part is about zero. A facing built from that part would have no direction, so the
  // old one must stay.
  stick().SetInput({0, 1});
  Step(3);
  EXPECT_TRUE(Finite(playerObject->transform().rotation()));
  EXPECT_TRUE(Near(Facing(), before, 1e-3f)) << Facing().x << " " << Facing().y << " " << Facing().z;
}

TEST_F(MovementTest, ReleasedStickKeepsFallingButOutsidePlayTheBodyIsHeldStill) {
  struct Case {
    const char* name;
    bool playing, canMove;
    bool keepsFalling;
  };
  const std::vector<Case> cases = {
      {"stick released in play", true, true, true},
      {"movement not allowed", true, false, false},
      {"home screen", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartGame();
    if (c.playing) Play();
    Step();
    movement().canMove = c.canMove;
    // Lifted off the floor so that the ground cannot stop the fall and pass for a held body. From
    // -3, one step of falling stays below -2, while the two held cases must end at -2 or above.
    playerObject->transform().SetPosition({0, 6, 0});
    movement().rb()->SetVelocity({2, -3, 2});
    Step();
    const Vector3 velocity = movement().rb()->velocity();
    EXPECT_NEAR(velocity.x, 0.f, 1e-4f);
    EXPECT_NEAR(velocity.z, 0.f, 1e-4f);
    EXPECT_EQ(velocity.y < -2.f, c.keepsFalling) << velocity.y;
  }
}

TEST_F(MovementTest, WithoutAJoystickThePlayerCannotWalkAndNothingBreaks) {
  StartHub();
  BuildScene(3, 1, false);
  Frames(2);
  // The missing joystick is reported once over the two frames, not once a frame.
  EXPECT_EQ(log.Count("No Joystick child of Game"), 1);
  Play();
  Step(5);
  EXPECT_LT(std::hypot(movement().rb()->velocity().x, movement().rb()->velocity().z), 1e-4f);
}

}  // namespace
}  // namespace Qorvin::test
