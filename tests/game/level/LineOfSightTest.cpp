/*
 * Checks the cone of rays a LineOfSight component casts: how many rays there are and where they
 * end, what they can see, the fan mesh built from them, and the material shown for a status. A
 * cone is placed from a fixture or JSON, its fan size is set, the level is put into play, and
 * frames are run before the hits and the mesh are read. Hits change only when a frame runs in
 * play, so a change to the fan or the scene needs another frame before it is checked. The tests
 * share the fixture root, which also serves as the parent of the obstacles.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/fx/Material.h"
#include "platform/fx/Mesh.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/level/GuardTestSupport.h"

namespace Qorvin::test {
namespace {

using platform::Vector3;

class LineOfSightTest : public GuardTest {
 protected:
  // A bare cone at eye height 1 looking along +z, with the given fan.
  LineOfSight& Cone(int quality, int maxAngle, float maxDistance = 15.f) {
    // Sets the root that Box parents to, so Cone must be called before Box.
    sight = Place("Sight.json");
    LineOfSight& cone = *sight->FindChild("Eyes")->GetComponent<LineOfSight>();
    cone._quality = quality;
    cone._maxAngle = maxAngle;
    cone._maxDistance = maxDistance;
    return cone;
  }
  // A solid box under the fixtures' root, centred at a point relative to them.
  platform::GameObject& Box(const std::string& name, Vector3 at, Vector3 size, const std::string& tag = "Untagged",
                            bool trigger = false) {
    platform::GameObject& o = engine->CreateObject(name);
    o.SetTag(tag);
    // Keeping local values rather than the world pose makes the box follow the root, which Place
    // has moved kAway along x.
    o.transform().SetParent(&sight->transform(), false);
    o.transform().SetLocalPosition(at);
    auto* box = o.AddComponent<platform::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
  }

  platform::GameObject* sight = nullptr;
};

// Heading in degrees on the ground plane, ignoring height: 0 along +z and positive towards +x, so
// from the origin to (1, 0, 1) it gives 45.
float Yaw(const Vector3& from, const Vector3& to) {
  return std::atan2(to.x - from.x, to.z - from.z) * 180.f / 3.14159265f;
}

TEST_F(LineOfSightTest, FanRaysAndEndPoints) {
  // The ray count is quality times maxAngle, quality being rays per degree: 4 x 90 gives 360. The
  // centre ray ends on the near face of what it meets: 5 - 0.8 / 2 = 4.6 for the target, 4 - 1 / 2
  // = 3.5 for the wall. A centreEnd of -1 is never read, as cases without rays stop early.
  struct Case {
    const char* name;
    int quality, maxAngle;
    float maxDistance;
    bool wall;       // a wall 4 ahead, the target behind it
    float targetAt;  // the tagged target's distance ahead (0: none)
    int rays;
    bool seen;
    float centreEnd;  // distance from the eyes where the middle ray ends
  };
  const std::vector<Case> cases = {
      {"no quality", 0, 90, 15, false, 5, 0, false, -1},
      {"no opening", 4, 0, 15, false, 5, 0, false, -1},
      {"one ray", 1, 1, 15, false, 5, 1, true, 4.6f},
      {"defaults", 4, 90, 15, false, 5, 360, true, 4.6f},
      {"target past the reach", 4, 90, 4, false, 5, 360, false, 4},
      {"wall in the way", 2, 60, 15, true, 8, 120, false, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    LineOfSight& cone = Cone(c.quality, c.maxAngle, c.maxDistance);
    const platform::Mesh& mesh = *cone.mesh();
    // Read before any frame runs, so a case without rays can show that the mesh was left alone.
    const int templateVertices = mesh.vertexCount();
    if (c.targetAt > 0) Box("Target", {0, 1, c.targetAt}, {0.8f, 2, 0.8f}, "Player");
    if (c.wall) Box("Wall", {0, 1, 4}, {12, 2, 1});
    // The real player goes behind the cone, so a sighting can come only from the boxes.
    HidePlayer();
    Play();
    Frames(2);

    // An assert, because the code below takes the first, last and middle hit and would read past
    // an empty list.
    ASSERT_EQ(static_cast<int>(cone.hits().size()), c.rays);
    EXPECT_EQ(cone.SeeByTag("Player"), c.seen);
    if (c.rays == 0) {
      EXPECT_EQ(mesh.vertexCount(), templateVertices) << "no fan leaves the mesh as it was";
      continue;
    }
    // One vertex for the eyes plus one per ray, and a triangle between each pair of neighbouring
    // rays. A single ray therefore gives two vertices and no triangle.
    EXPECT_EQ(mesh.vertexCount(), c.rays + 1);
    EXPECT_EQ(mesh.triangleCount(), c.rays - 1);
    const Vector3 eyes = cone.transform().position();
    // First ray at minus half the opening, one step per ray, the last one a step short of plus half.
    const float step = 1.f / static_cast<float>(c.quality);
    EXPECT_NEAR(Yaw(eyes, cone.hits().front().point), -c.maxAngle / 2.f, 0.01f);
    // With 4 rays per degree over 90 degrees this is -45 + 0.25 x 359 = 44.75.
    EXPECT_NEAR(Yaw(eyes, cone.hits().back().point), -c.maxAngle / 2.f + step * (c.rays - 1), 0.01f);
    const auto& centre = cone.hits()[static_cast<size_t>(c.rays / 2)];
    EXPECT_NEAR(platform::Distance(eyes, centre.point), c.centreEnd, 1e-3f);
    for (size_t i = 0; i < cone.hits().size(); ++i) {
      const auto& hit = cone.hits()[i];
      // A ray that meets nothing still records an end point, at full reach.
      if (!hit.collider) {
        ASSERT_NEAR(platform::Distance(eyes, hit.point), c.maxDistance, 1e-3f) << "ray " << i;
      }
      // The mesh runs through the end points, in the cone's own space.
      ASSERT_NEAR(platform::Distance(mesh.vertices()[i + 1], cone.transform().InverseTransformPoint(hit.point)), 0.f,
                  1e-4f);
    }
    EXPECT_EQ(mesh.vertices()[0], Vector3(0.f));
  }
}

TEST_F(LineOfSightTest, NegativeFanSizesAreClampedWithAWarning) {
  const struct { int quality, maxAngle; } cases[] = {{-4, 90}, {4, -90}, {-4, -90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.quality) + " x " + std::to_string(c.maxAngle));
    Restart();
    log.Clear();
    StartGame();
    const std::string json = R"({"name": "Eyes", "position": [0, 1, 0], "components": [{"type": "LineOfSight",
        "_quality": )" + std::to_string(c.quality) +
                             R"(, "_maxAngle": )" + std::to_string(c.maxAngle) +
                             R"(}, {"type": "MeshFilter"}, {"type": "MeshRenderer"}]})";
    // The sizes come in through the JSON instead of Cone(), which sets them after loading. The
    // clamp and its warning are expected as soon as Place returns, before any frame.
    LineOfSight& cone = *Place(json)->GetComponent<LineOfSight>();
    EXPECT_GE(cone._quality, 0);
    EXPECT_GE(cone._maxAngle, 0);
    EXPECT_TRUE(log.Contains("is negative, using 0"));
    Play();
    Frames(2);
    EXPECT_TRUE(cone.hits().empty()) << "two negative factors must not make a backwards fan";
  }
}

TEST_F(LineOfSightTest, WhatTheRaysMeet) {
  LineOfSight& cone = Cone(1, 10);
  // The eyes sit inside their own body's collider, which must not blind them.
  auto* own = sight->FindChild("Eyes")->AddComponent<platform::SphereCollider>();
  own->SetRadius(0.5f);
  // A tagged body whose collider is on an untagged child: the hit counts for the body.
  platform::GameObject& body = Box("Body", {0, 0, 6}, {0.2f, 0.2f, 0.2f}, "Player");
  // With its own box off, the body can be seen only through the child's collider, which sits at
  // eye height.
  body.GetComponent<platform::BoxCollider>()->SetEnabled(false);
  // The rigidbody ties the child's collider to the body, and being kinematic it stays put instead
  // of falling.
  body.AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
  platform::GameObject& part = engine->CreateObject("Part");
  part.transform().SetParent(&body.transform(), false);
  part.transform().SetLocalPosition({0, 1, 0});
  part.AddComponent<platform::BoxCollider>()->SetSize({2, 2, 1});
  HidePlayer();
  Play();
  Frames(2);
  ASSERT_EQ(cone.hits().size(), 10u);
  EXPECT_TRUE(cone.SeeByTag("Player"));
  // The null check comes first because a ray may have met no object.
  EXPECT_TRUE(
      cone.SeeByFunction([](const LineOfSight::Hit& h) { return h.gameObject() && h.gameObject()->name() == "Body"; }));

  // Trigger volumes stop the rays as the physics settings say (they hit triggers by default).
  Box("Fog", {0, 1, 3}, {4, 2, 1}, "Untagged", true);
  Frames(2);
  EXPECT_FALSE(cone.SeeByTag("Player"));
  // Ray 5 of 10 points straight ahead, at -5 + 5 x 1 = 0 degrees, and the fog's near face is at 3
  // - 1 / 2 = 2.5.
  EXPECT_NEAR(cone.hits()[5].point.z - cone.transform().position().z, 2.5f, 1e-3f);
}

TEST_F(LineOfSightTest, CastsOnlyWhilePlayingAndRebuildsWhenTheFanChanges) {
  LineOfSight& cone = Cone(2, 10);
  Frames(3);
  EXPECT_TRUE(cone.hits().empty()) << "Home: no fan yet";
  EXPECT_EQ(cone.GetStatus(), LineOfSight::Status::Suspicious);
  HidePlayer();
  Play();
  Frames(1);
  EXPECT_EQ(cone.mesh()->vertexCount(), 21);
  const uint64_t id = cone.mesh()->id();
  cone._quality = 3;
  Frames(1);
  EXPECT_EQ(cone.hits().size(), 30u);
  EXPECT_EQ(cone.mesh()->vertexCount(), 31);
  EXPECT_EQ(cone.mesh()->triangleCount(), 29);
  EXPECT_EQ(cone.mesh()->id(), id) << "the same mesh, rebuilt";
  // Turned and moved, the fan keeps facing straight up.
  cone.transform().SetRotation(platform::Quat::Euler(0, 70, 0));
  cone.transform().SetPosition(cone.transform().position() + Vector3(1, 0, 2));
  Frames(1);
  ASSERT_EQ(cone.mesh()->normals().size(), 31u);
  for (const Vector3& n : cone.mesh()->normals()) ASSERT_NEAR(std::abs(n.y), 1.f, 1e-4f);
  // Vertex 15 belongs to ray 14, because vertex 0 is the eyes. Its yaw is -5 + 14 / 3, about -0.33
  // degrees, so its z falls short of 15 by less than the tolerance. Vertices are in the cone's own
  // space, so the turn and move above don't alter them.
  EXPECT_NEAR(cone.mesh()->vertices()[15].z, 15.f, 1e-3f) << "the middle ray still reaches its full length";
  game().SetState(Game::States::Lose);
  // A recast would now give 10 rays, so a count still at 30 shows that casting has stopped.
  cone._quality = 1;
  Frames(2);
  EXPECT_EQ(cone.hits().size(), 30u) << "after the level the last fan stays";
  EXPECT_EQ(cone.mesh()->vertexCount(), 31);
}

// A value outside the enum must give no material, both from the lookup and on the renderer.
TEST_F(LineOfSightTest, EachStatusGivesItsMaterial) {
  LineOfSight& cone = Cone(1, 1);
  Frames(1);
  auto* renderer = cone.GetComponent<platform::MeshRenderer>();
  const struct {
    LineOfSight::Status status;
    std::shared_ptr<platform::Material> expected;
  } cases[] = {{LineOfSight::Status::Idle, cone._idle},
               {LineOfSight::Status::Suspicious, cone._suspicious},
               {LineOfSight::Status::Alerted, cone._alerted},
               {static_cast<LineOfSight::Status>(7), nullptr}};
  for (const auto& c : cases) {
    cone.SetStatus(c.status);
    EXPECT_EQ(renderer->sharedMaterial(), c.expected) << static_cast<int>(c.status);
    EXPECT_EQ(cone.GetMaterialForStatus(c.status), c.expected);
  }
  // The loop would also pass if every material were null, so these two lines check that idle is
  // set and differs from alerted.
  EXPECT_NE(cone._idle, nullptr);
  EXPECT_NE(cone._idle, cone._alerted);
}

}  // namespace
}  // namespace Qorvin::test
