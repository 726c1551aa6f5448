/*
 * Builds SplinePath components and checks their length, the points and directions along them and
 * the search for the closest distance. Most tests start from MakeL, whose total length of 20 lets
 * the expected positions be worked out by hand. Answers are in world space, so moving, turning or
 * scaling the owning object changes them. The remaining tests cover smoothing, change notices,
 * loading from a template and paths too short to have a length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/spline/RegisterSplineTypes.h"
#include "platform/spline/SplinePath.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

using End = EndOfPathInstruction;

// Compares each axis on its own, so the tolerance is per axis and not a distance.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class SplinePathTest : public EngineTest {
 protected:
  // Registration is what lets the template test name SplinePath as a component type in its JSON.
  SplinePathTest() { RegisterSplineTypes(); }

  // An L of two straight legs of 10: along +x, then along +z.
  SplinePath& MakeL(bool smooth = false) {
    SplinePath* path = GameObject::Create("Path").AddComponent<SplinePath>();
    path->SetSmooth(smooth);
    path->SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    return *path;
  }
};

struct DistanceCase {
  // May be negative or beyond the end of the path; the mode decides what happens then.
  float distance;
  End end;
  Vector3 expected;
};

// On a length of 20, Loop wraps (25 gives 5, -5 gives 15), Reverse runs back and forth (25 gives
// 15, 45 gives 5, -5 gives 5) and Stop clamps to 0 and 20. The exact end differs: at 20 Loop is
// already back at the start, while Reverse is at the far end.
TEST_F(SplinePathTest, PointAtDistanceUnderEachEndOfPathMode) {
  SplinePath& path = MakeL();
  ASSERT_FLOAT_EQ(path.length(), 20.f);
  const DistanceCase cases[] = {
      {15.f, End::Loop, {10, 0, 5}},   {25.f, End::Loop, {5, 0, 0}},     {-5.f, End::Loop, {10, 0, 5}},
      {20.f, End::Loop, {0, 0, 0}},    {25.f, End::Reverse, {10, 0, 5}}, {35.f, End::Reverse, {5, 0, 0}},
      {45.f, End::Reverse, {5, 0, 0}}, {-5.f, End::Reverse, {5, 0, 0}},  {20.f, End::Reverse, {10, 0, 10}},
      {25.f, End::Stop, {10, 0, 10}},  {-3.f, End::Stop, {0, 0, 0}},     {7.5f, End::Stop, {7.5f, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " mode " << static_cast<int>(c.end));
    ExpectNear(path.GetPointAtDistance(c.distance, c.end), c.expected);
  }
  ExpectNear(path.GetDirectionAtDistance(5.f), Vec3::right);
  ExpectNear(path.GetDirectionAtDistance(15.f), Vec3::forward);
  // Time is a fraction of the length: 0.75 of 20 is 15, halfway up the second leg.
  ExpectNear(path.GetPointAtTime(0.75f), {10, 0, 5});
}

// Four points make a square whose fourth leg leads back to the start, so the length is 40.
// Distance 35 lies halfway down that leg, and 45 wraps to 5 in the default mode.
TEST_F(SplinePathTest, ClosedPathLoopsThroughItsClosingLeg) {
  SplinePath& path = MakeL();
  path.SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  path.SetClosed(true);
  EXPECT_FLOAT_EQ(path.length(), 40.f);
  ExpectNear(path.GetPointAtDistance(35.f), {0, 0, 5});
  ExpectNear(path.GetPointAtDistance(45.f), {5, 0, 0});
  // The first vertex is repeated at the end, so the closing leg is an ordinary segment of the
  // vertex list.
  ExpectNear(path.vertices().back(), path.vertices().front());
}

TEST_F(SplinePathTest, ClosestDistanceAlongThePath) {
  SplinePath& path = MakeL();
  // Points beyond an end clamp to 0 or 20, and {12, 0, 7} gives 10 for the first leg plus 7. The
  // last point is 1 away from both legs; the tie goes to the earlier one, at 9 and not 11.
  const std::pair<Vector3, float> cases[] = {
      {{5, 3, -2}, 5.f}, {{12, 0, 7}, 17.f}, {{-4, 0, 0}, 0.f}, {{10, 5, 30}, 20.f}, {{9, 0, 1}, 9.f}};
  for (const auto& [point, expected] : cases) {
    SCOPED_TRACE(testing::Message() << point.x << "," << point.y << "," << point.z);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(point), expected, 1e-4f);
  }
  ExpectNear(path.GetClosestPointOnPath({12, 0, 7}), {10, 0, 7});
}

TEST_F(SplinePathTest, PathFollowsItsObjectInWorldSpace) {
  SplinePath& path = MakeL();
  Transform& t = path.transform();
  t.SetPosition({0, 1, 0});
  t.SetEulerAngles({0, 90, 0});  // local +x now points to world -z
  ExpectNear(path.GetPointAtDistance(5.f), {0, 1, -5});
  ExpectNear(path.vertices().front(), {0, 1, 0});
  t.SetLocalScale({2, 2, 2});
  // Length is measured in world units, so doubling the scale doubles it; the distance of 10 below
  // would be 5 in the object's own units.
  EXPECT_FLOAT_EQ(path.length(), 40.f);
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({0, 1, -10}), 10.f, 1e-3f);
}

TEST_F(SplinePathTest, SmoothPathRunsThroughItsControlPoints) {
  SplinePath& smooth = MakeL(true);
  const float len = smooth.length();
  // The straight line between the ends is about 14.14 long, the square root of 200.
  EXPECT_GT(len, 14.2f);  // longer than the corner's chord...
  EXPECT_LT(len, 20.5f);  // ...and close to the legs it rounds
  ExpectNear(smooth.vertices().front(), {0, 0, 0});
  ExpectNear(smooth.vertices().back(), {10, 0, 10});
  // The corner's distance is searched for rather than assumed to be 10, because rounding changes
  // the length of the path before it.
  const float atCorner = smooth.GetClosestDistanceAlongPath({10, 0, 0});
  ExpectNear(smooth.GetPointAtDistance(atCorner, End::Stop), {10, 0, 0}, 1e-3f);
  EXPECT_GT(smooth.vertices().size(), 100u);
}

// The listener queries the path from inside the notice, so the new points must already be in use
// by then. On the new path the follower is at 4; on the old L it would be at 14.
TEST_F(SplinePathTest, ChangingThePointsNotifiesListeners) {
  SplinePath& path = MakeL();
  GameObject& follower = GameObject::Create("Follower");
  follower.transform().SetPosition({10, 0, 4});
  float distance = -1.f;
  path.onPathChanged.AddListener([&] { distance = path.GetClosestDistanceAlongPath(follower.transform().position()); });
  path.SetPoints({{10, 0, 0}, {10, 0, 10}});
  EXPECT_NEAR(distance, 4.f, 1e-4f);
  EXPECT_FLOAT_EQ(path.length(), 10.f);
}

TEST_F(SplinePathTest, AuthoredInATemplate) {
  GameObject* root = engine->InstantiateJson(
      R"({"name": "Guard", "children": [{"name": "Path", "position": [0, 0, 5],
          "components": [{"type": "SplinePath", "smooth": false, "points": [[0, 0, 0], [0, 0, 8]]}]}]})",
      "inline");
  ASSERT_NE(root, nullptr);
  SplinePath* path = root->GetComponentInChildren<SplinePath>();
  ASSERT_NE(path, nullptr);
  EXPECT_FLOAT_EQ(path->length(), 8.f);
  // Points are local to the Path object, which sits at z 5, so distance 2 lands at z 7.
  ExpectNear(path->GetPointAtDistance(2.f), {0, 0, 7});
}

// A path without length has nothing to wrap or divide by, yet any query must still answer. With no
// points it gives the object's own position, and with one point that point in world space: {1, 0,
// 0} plus {1, 2, 3}.
TEST_F(SplinePathTest, EmptyAndSinglePointPaths) {
  SplinePath* path = GameObject::Create("Empty").AddComponent<SplinePath>();
  path->transform().SetPosition({1, 2, 3});
  EXPECT_EQ(path->length(), 0.f);
  ExpectNear(path->GetPointAtDistance(4.f), {1, 2, 3});
  EXPECT_EQ(path->GetClosestDistanceAlongPath({0, 0, 0}), 0.f);
  path->SetPoints({{1, 0, 0}});
  ExpectNear(path->GetPointAtDistance(4.f, End::Reverse), {2, 2, 3});
  EXPECT_EQ(path->vertices().size(), 1u);
}

}  // namespace
}  // namespace platform::test
