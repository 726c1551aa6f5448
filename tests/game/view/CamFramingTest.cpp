// The framing of the level camera on a 540x960 portrait screen: the authored place when it shows everything, else a
// slide at the same distance, else backing away no farther than needed; the floor's far edge kept up at the safe
// area's top where the points leave room. Checked by placing a real camera where the framing asks and projecting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/view/CamFraming.h"
#include "platform/camera/Camera.h"
#include "platform/camera/FramingTransposer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestSupport.h"

namespace Qorvin::test {
namespace {

using platform::Vector3;

class CamFramingTest : public platform::test::EngineTest {
 protected:
  CamFramingTest() {
    platform::Screen::SetSize(540, 960);
    auto& rig = platform::GameObject::Create("vcam");
    rig.transform().SetRotation(platform::Quat::Euler(50.f, 0.f, 0.f));
    rig.AddComponent<platform::VirtualCamera>();
    framing = rig.AddComponent<CamFraming>();
    auto& eye = platform::GameObject::Create("eye");
    eye.transform().SetRotation(rig.transform().rotation());
    camera = eye.AddComponent<platform::Camera>();
    camera->fieldOfView = 60.f;
  }
  ~CamFramingTest() override { platform::Screen::Reset(); }

  // The authored place for a player at the origin: 15 units back along the view from its chest.
  Vector3 Authored() const { return Vector3(0.f, 1.f, 0.f) - framing->transform().forward() * 15.f; }

  // Viewport positions of the points with the camera where the framing put it.
  std::vector<Vector3> Seen(const Vector3& at, const std::vector<Vector3>& points) {
    camera->transform().SetPosition(at);
    std::vector<Vector3> out;
    for (const Vector3& p : points) out.push_back(camera->WorldToViewportPoint(p));
    return out;
  }
  bool Inside(const Vector3& v, float slack = 1e-3f) const {
    return v.z > 0.f && v.x >= framing->safeMin.x - slack && v.x <= framing->safeMax.x + slack &&
           v.y >= framing->safeMin.y - slack && v.y <= framing->safeMax.y + slack;
  }
  float Along(const Vector3& at) const { return glm::dot(at - Authored(), framing->transform().forward()); }

  CamFraming* framing = nullptr;
  platform::Camera* camera = nullptr;
};

TEST_F(CamFramingTest, KeepsTheAuthoredPlaceSlidesOrBacksAwayOnlyAsFarAsNeeded) {
  const Vector3 feet(0.f), head(0.f, 2.f, 0.f);
  struct Case {
    const char* name;
    std::vector<Vector3> points;  // the player's feet and head first
    bool moves;                   // the authored place does not show them all
    bool backs;                   // only backing away does
  };
  const Case cases[] = {
      {"the player alone", {feet, head}, false, false},
      {"a guard close by in view", {feet, head, {2.f, 0.f, 3.f}}, false, false},
      {"the exit to the side: a slide", {feet, head, {6.f, 0.f, 2.f}, {6.f, 2.f, 2.f}}, true, false},
      {"a guard behind", {feet, head, {0.f, 0.f, -5.f}, {0.f, 2.f, -5.f}}, true, false},
      {"guards on both sides: back away", {feet, head, {-8.f, 0.f, 0.f}, {8.f, 0.f, 0.f}}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 at = framing->Solve(Authored(), c.points);
    for (const Vector3& v : Seen(at, c.points)) EXPECT_TRUE(Inside(v)) << v.x << ", " << v.y;
    EXPECT_EQ(glm::distance(at, Authored()) > 1e-3f, c.moves);
    EXPECT_EQ(Along(at) < -1e-3f, c.backs) << Along(at);
    if (c.backs) {
      // A little nearer and they no longer all fit.
      const Vector3 nearer = at + framing->transform().forward() * 0.2f;
      bool allInside = true;
      for (const Vector3& v : Seen(nearer, c.points)) allInside = allInside && Inside(v, 0.f);
      EXPECT_FALSE(allInside);
    }
  }
}

TEST_F(CamFramingTest, ThePullBackHasItsLimitAndFarApartPointsStillGetAPlace) {
  framing->maxPullBack = 5.f;
  const std::vector<Vector3> points = {{0.f, 0.f, 0.f}, {-40.f, 0.f, 0.f}, {40.f, 0.f, 0.f}};
  const Vector3 at = framing->Solve(Authored(), points);
  EXPECT_NEAR(Along(at), -5.f, 1e-2f);
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  // Split between the two sides.
  EXPECT_NEAR(Seen(at, {points[0]})[0].x, 0.5f, 1e-3f);
}

TEST_F(CamFramingTest, ShowsTheFloorRatherThanThePastItsFarEdgeWhereThePointsLeaveRoom) {
  const std::vector<Vector3> player = {{0.f, 0.f, 0.f}, {0.f, 2.f, 0.f}};
  platform::Bounds floor;
  floor.SetMinMax({-20.f, -0.2f, -20.f}, {20.f, 0.f, 3.f});  // its far edge 3 units ahead of the player
  const Vector3 far(0.f, 0.f, 3.f);
  EXPECT_GT(Seen(Authored(), {far})[0].y, 0.f);
  EXPECT_LT(Seen(Authored(), {far})[0].y, framing->safeMax.y - 0.05f) << "the authored place shows the void";
  const Vector3 at = framing->Solve(Authored(), player, &floor);
  EXPECT_NEAR(Seen(at, {far})[0].y, framing->safeMax.y, 1e-3f);
  for (const Vector3& v : Seen(at, player)) EXPECT_TRUE(Inside(v));
  EXPECT_NEAR(Along(at), 0.f, 1e-3f) << "no backing away for the floor";

  // The player right at the edge: the player wins over the floor.
  floor.SetMinMax({-20.f, -0.2f, -20.f}, {20.f, 0.f, 0.5f});
  const Vector3 edge = framing->Solve(Authored(), player, &floor);
  for (const Vector3& v : Seen(edge, player)) EXPECT_TRUE(Inside(v));
}

}  // namespace
}  // namespace Qorvin::test
