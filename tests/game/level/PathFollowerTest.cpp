/*
 * Steps a follower along a straight path 20 units long and checks its distance, position and
 * pauses, then checks some points of the Bezier helpers. Follower builds the scene and returns the
 * component. Apart from one step at scene start, the follower moves once Play has run, and Frames
 * and Seconds then advance the time. Expected values come from a speed of 5 units a second at 60
 * frames a second.
 */
#include <vector>

#include "game/level/BezierCurve.h"
#include "platform/spline/SplinePath.h"
#include "tests/game/level/GuardTestSupport.h"

namespace Qorvin::test {
namespace {

using platform::Vector3;

class PathFollowerTest : public GuardTest {
 protected:
  // A straight path of length 20 along +z and a follower on it at speed 5.
  PathFollowerExtend& Follower(float offset,
                               platform::EndOfPathInstruction end = platform::EndOfPathInstruction::Loop) {
    const std::string json = R"({"name": "Track", "children": [
        {"name": "Path", "components": [{"type": "SplinePath", "points": [[0, 0, 0], [0, 0, 20]], "smooth": false}]},
        {"name": "Walker", "components": [{"type": "PathFollowerExtend", "splinePath": "Path", "speed": 5,
                                           "offset": )" +
                             std::to_string(offset) + R"(, "endOfPathInstruction": )" +
                             std::to_string(static_cast<int>(end)) + "}]}]}";
    track = Place(json);
    return *track->FindChild("Walker")->GetComponent<PathFollowerExtend>();
  }
  // Null until Follower has placed the scene. The path change test reaches the path through it.
  platform::GameObject* track = nullptr;
};

TEST_F(PathFollowerTest, PausesOncePerLapAtTheRightDistance) {
  const struct {
    float offset;
    // The mark lies at 99 % of the path, 0.99 * 20 = 19.8, and the offset counts towards it: with
    // an offset of 4 the follower gets there after travelling 15.8.
    float pauseAt;  // travelled distance when the pause begins
  } cases[] = {{0.f, 19.8f}, {4.f, 15.8f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    Restart();
    PathFollowerExtend& f = Follower(c.offset);
    Play();
    int frames = 0;
    // The pause is due after about 19.8 / 5 = 3.96 s, or 238 frames. The limit of 600 makes a
    // follower that never pauses fail the test instead of hanging it.
    while (!f.isWaiting() && frames < 600) {
      Frames(1);
      ++frames;
    }
    ASSERT_TRUE(f.isWaiting());
    // Within one frame's step past the 99 % mark of the follower's own position.
    EXPECT_GE(f.distanceTravelled(), c.pauseAt);
    EXPECT_LT(f.distanceTravelled(), c.pauseAt + 5.f / 60.f + 1e-3f);
    const float stopped = f.distanceTravelled();
    Seconds(0.95);
    EXPECT_FALSE(f.canMove());
    EXPECT_EQ(f.distanceTravelled(), stopped);
    Seconds(0.1);
    EXPECT_TRUE(f.canMove()) << "the pause lasts one second";
    const float resumed = f.distanceTravelled();
    // Now about 1.4 s after the pause began: the follower moves again but still reports waiting.
    // The next 0.2 s pass the 1.5 s at which that ends.
    Seconds(0.35);
    EXPECT_TRUE(f.isWaiting()) << "the half second after a pause is still part of it";
    EXPECT_GT(f.distanceTravelled(), resumed);
    Seconds(0.2);
    EXPECT_FALSE(f.isWaiting());
    EXPECT_TRUE(f.canMove());
  }
}

TEST_F(PathFollowerTest, ReverseGoesBackAndForthAndStandsStillOutsideALevel) {
  PathFollowerExtend& f = Follower(0.f, platform::EndOfPathInstruction::Reverse);
  Frames(1);
  // Scene start takes one frame's step; after that Home moves nothing.
  EXPECT_FLOAT_EQ(f.distanceTravelled(), 5.f / 60.f);
  const Vector3 atHome = f.transform().position();
  Frames(30);
  EXPECT_FLOAT_EQ(f.distanceTravelled(), 5.f / 60.f);
  EXPECT_EQ(f.transform().position(), atHome);
  Play();
  // Five seconds of movement make 25 units, so the follower is 5 units back from the end, near z =
  // 15.
  Seconds(6.0);  // 20 units out at 5/s, a one-second pause, then back
  EXPECT_LT(Local(f.transform().position()).z, 19.f);
  EXPECT_GT(Local(f.transform().position()).z, 10.f);
  game().SetState(Game::States::Lose);
  const Vector3 stopped = f.transform().position();
  Seconds(1.0);
  EXPECT_EQ(f.transform().position(), stopped);
}

TEST_F(PathFollowerTest, EachEndOfPathModePlacesTheSecondLap) {
  using platform::EndOfPathInstruction;
  const struct {
    EndOfPathInstruction mode;
    const char* name;
  } cases[] = {{EndOfPathInstruction::Loop, "loop: from the start again"},
               {EndOfPathInstruction::Reverse, "reverse: back from the end"},
               {EndOfPathInstruction::Stop, "stop: stays at the end"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    PathFollowerExtend& f = Follower(0.f, c.mode);
    Play();
    Seconds(6.0);  // 20 units at 5/s, the pause, then a few units into the second lap
    const float d = f.distanceTravelled();
    ASSERT_GT(d, 21.f);
    ASSERT_LT(d, 39.f);
    // With d = 25 this gives 5 for Loop, 15 for Reverse and 20 for Stop. The bounds on d keep it
    // inside the second lap, where these formulas hold.
    const float expected = c.mode == EndOfPathInstruction::Loop      ? d - 20.f
                           : c.mode == EndOfPathInstruction::Reverse ? 40.f - d
                                                                     : 20.f;
    EXPECT_NEAR(Local(f.transform().position()).z, expected, 1e-3f);
  }
}

TEST_F(PathFollowerTest, AfterAPathChangeAFollowerWithAnOffsetKeepsItsPlace) {
  PathFollowerExtend& f = Follower(4.f);
  Play();
  Seconds(1.0);
  const Vector3 before = f.transform().position();
  ASSERT_NEAR(Local(before).z, 4.f + f.distanceTravelled(), 1e-3f);
  // Same line, one more point: the follower's place on it does not change.
  auto* path = track->FindChild("Path")->GetComponent<platform::SplinePath>();
  // The length stays 20, so equal distances still mean equal places. The offset must not be
  // counted twice: taking the place on the path, about 9, as the distance travelled and adding 4
  // again would put the follower near 13.
  path->SetPoints({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  Frames(1);
  EXPECT_NEAR(Local(f.transform().position()).z, Local(before).z + 5.f / 60.f, 1e-3f);
}

TEST(BezierCurveTest, Points) {
  const Vector3 a{0, 0, 0}, b{2, 4, 0}, c{4, 0, 2}, d{6, 2, 8};
  EXPECT_EQ(BezierCurve::QuadraticCurve(a, b, c, 0.f), a);
  EXPECT_EQ(BezierCurve::QuadraticCurve(a, b, c, 1.f), c);
  // At t = 0.5 the weights are 1/4, 1/2 and 1/4, which gives (2, 2, 0.5). The cubic weights below
  // are 1/8, 3/8, 3/8 and 1/8.
  EXPECT_EQ(BezierCurve::QuadraticCurve(a, b, c, 0.5f), (a + 2.f * b + c) / 4.f);
  EXPECT_EQ(BezierCurve::CubicCurve(a, b, c, d, 0.f), a);
  EXPECT_EQ(BezierCurve::CubicCurve(a, b, c, d, 1.f), d);
  EXPECT_EQ(BezierCurve::CubicCurve(a, b, c, d, 0.5f), (a + 3.f * b + 3.f * c + d) / 8.f);
  EXPECT_EQ(BezierCurve::Lerp(a, c, 2.f), Vector3(8, 0, 4)) << "not clamped";
}

}  // namespace
}  // namespace Qorvin::test
