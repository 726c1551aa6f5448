// Ray casts and sphere overlaps against every collider shape: what they report, what they skip, and when they
// see moved objects.

#include <gmock/gmock.h>

#include <functional>

#include "platform/fx/Mesh.h"
#include "platform/fx/MeshFilter.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::test {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  // A shape of each kind, centred at `at`, about one unit across.
  Collider& Shape(const std::string& kind, const Vector3& at, int layer = 0) {
    GameObject& o = Object(kind, at, layer);
    // The strings must match the entries of kinds below; one without a branch here ends in the
    // failure at the bottom.
    if (kind == "box") return Box(o);
    if (kind == "turned box") {
      o.transform().SetRotation(Quat::Euler(30, 45, 10));
      return Box(o);
    }
    if (kind == "sphere") return *o.AddComponent<SphereCollider>();
    if (kind == "capsule") {
      auto* c = o.AddComponent<CapsuleCollider>();
      // The overlap test probes along x and expects the surface 0.5 from the centre, so the
      // capsule must not be laid along that axis.
      c->SetDirection(2);
      return *c;
    }
    if (kind == "convex mesh" || kind == "mesh") {
      auto* c = o.AddComponent<MeshCollider>();
      c->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
      c->SetConvex(kind == "convex mesh");
      return *c;
    }
    // An unknown kind fails the test but does not stop it; a box is still returned because the
    // caller needs a valid reference.
    ADD_FAILURE() << kind;
    return Box(o);
  }
  const std::vector<std::string> kinds = {"box", "turned box", "sphere", "capsule", "convex mesh", "mesh"};
};

// Far is created first although it is farther away, so an answer that followed creation order
// instead of distance would fail here.
TEST_F(QueryTest, RaycastReportsTheNearestColliderWithItsPointNormalAndBody) {
  Wall("Far", {8, 0, 0}, Vector3(1.f));
  GameObject& guard = Object("Guard", {4, 0, 0});
  Rigidbody& rb = Body(guard, true);
  GameObject& head = Object("Head");
  // With false the local pose is kept, so Head, made at the origin, lands on the guard at x 4 and
  // its unit box spans x 3.5 to 4.5.
  head.transform().SetParent(&guard.transform(), false);
  Box(head, Vector3(1.f));

  RaycastHit hit;
  // The direction has length 2, yet the expected distance is 3.5: distances are in world units,
  // not in multiples of the direction passed in.
  ASSERT_TRUE(Physics::Raycast({0, 0.25f, 0}, {2, 0, 0}, hit));
  EXPECT_EQ(hit.collider.get(), head.GetComponent<BoxCollider>());
  EXPECT_EQ(hit.point, Vector3(3.5f, 0.25f, 0));
  EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
  EXPECT_FLOAT_EQ(hit.distance, 3.5f);
  // The collider sits on Head, which has no body of its own; the body comes from its parent, and
  // transform() follows that body rather than the collider.
  EXPECT_EQ(hit.rigidbody(), &rb);
  EXPECT_EQ(hit.transform(), &guard.transform()) << "the hit counts for the body";

  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {1, 0, 0}), hit, 100.f, AllLayers));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}));
}

TEST_F(QueryTest, ARayStartingInsideAColliderDoesNotReportIt) {
  // Its front face lies at z 4.5, behind every shape tested, so it is what the ray meets once the
  // shape around its start is skipped.
  Wall("Beyond", {0, 0, 5}, {4, 4, 1});
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind);
    Collider& inside = Shape(kind, {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.1f, 0.05f, 0.1f}, Vec3::forward, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Beyond");
    // From outside it is the first thing hit.
    ASSERT_TRUE(Physics::Raycast({0.1f, 0.05f, -3.f}, Vec3::forward, hit));
    EXPECT_EQ(hit.collider.get(), &inside);
    // The bound is loose because the turned box and the round shapes present a slanted surface to
    // the ray; it still demands a normal that points back towards the start.
    EXPECT_LT(hit.normal.z, -0.3f);
    // Each kind is built at the same place, so the previous one has to go before the next is
    // tested.
    engine->DestroyImmediate(&inside.gameObject());
  }
}

TEST_F(QueryTest, TriggersAreHitUnlessTheQueryOrTheSettingSaysOtherwise) {
  GameObject& zone = Object("Zone", {2, 0, 0});
  Box(zone, Vector3(1.f), true);
  Wall("Wall", {5, 0, 0}, Vector3(1.f));
  // Names the nearest collider on the x axis under the given trigger rule. The return value of the
  // cast can be ignored because the hit itself converts to false on a miss.
  auto first = [](QueryTriggerInteraction q) {
    RaycastHit hit;
    Physics::Raycast(Vec3::zero, Vec3::right, hit, Physics::Infinity, AllLayers, q);
    return hit ? hit.collider->gameObject().name() : "none";
  };
  EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Zone");
  EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Wall");
  // Only UseGlobal follows this setting. The explicit Collide below still finds the zone after the
  // setting is turned off.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Wall");
  EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
}

TEST_F(QueryTest, LayerMasksAndDistanceLimitWhatARayMeets) {
  Wall("Enemy", {2, 0, 0}, Vector3(1.f), kEnemies);
  Wall("Floor", {5, 0, 0}, Vector3(1.f), kGround);
  struct Case {
    LayerMask mask;
    float maxDistance;
    const char* expected;
  };
  const LayerMask ground = Layers::GetMask({"Ground"});
  // The near faces lie at x 1.5 for Enemy and 4.5 for Floor. A reach of exactly 1.5 still hits, so
  // the limit is inclusive, while 1.49 and 4.49 fall just short. An empty mask and a negative
  // reach both give no hit.
  for (const Case c : {Case{AllLayers, Physics::Infinity, "Enemy"}, Case{ground, Physics::Infinity, "Floor"},
                       Case{~(1u << kEnemies), Physics::Infinity, "Floor"}, Case{0u, Physics::Infinity, "none"},
                       Case{AllLayers, 1.5f, "Enemy"}, Case{AllLayers, 1.49f, "none"}, Case{ground, 4.49f, "none"},
                       Case{AllLayers, -1.f, "none"}}) {
    SCOPED_TRACE(std::to_string(c.mask) + " within " + std::to_string(c.maxDistance));
    RaycastHit hit;
    Physics::Raycast(Vec3::zero, Vec3::right, hit, c.maxDistance, c.mask);
    EXPECT_EQ(hit ? hit.collider->gameObject().name() : "none", c.expected);
  }
  EXPECT_FALSE(Physics::Raycast(Vec3::zero, Vec3::zero)) << "no direction, no hit";
}

// The walls are created in the order C, A, B, so the expected A, B can only come from sorting by
// distance. Their near faces are at 5.5, 1.5 and 3.5, which leaves C outside the reach of 5.
TEST_F(QueryTest, RaycastAllGivesEveryColliderOnceNearestFirst) {
  Wall("C", {6, 0, 0}, Vector3(1.f));
  Wall("A", {2, 0, 0}, Vector3(1.f));
  Wall("B", {4, 0, 0}, Vector3(1.f));
  const auto hits = Physics::RaycastAll(Ray(Vec3::zero, Vec3::right), 5.f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "A");
  EXPECT_EQ(hits[1].collider->gameObject().name(), "B");
  RaycastHit hit;
  // A linecast ends at its second point: 1.6 lies past the face of A at 1.5, and 1.4 stops before
  // it.
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {1.6f, 0, 0}, hit));
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {1.4f, 0, 0}, hit));
}

TEST_F(QueryTest, OverlapSphereFindsShapesItTouchesAndNoOthers) {
  // Each shape sits at the origin; the probe comes up to one of its faces along the face's normal, stopping just
  // short of it or just touching it.
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind);
    Collider& shape = Shape(kind, Vec3::zero);
    // Turning the x axis with the shape makes the probe meet the turned box squarely on a face,
    // where the surface is exactly 0.5 from the centre.
    const Vector3 normal = shape.transform().rotation() * Vec3::right;
    const float r = 0.25f;
    // The centre is at 0.74, so the probe reaches in to 0.49, just inside the face at 0.5. The
    // second probe below sits at 0.76 and reaches only to 0.51.
    auto found = Physics::OverlapSphere(normal * (0.5f + r - 0.01f), r);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].get(), &shape);
    EXPECT_TRUE(Physics::OverlapSphere(normal * (0.5f + r + 0.01f), r).empty());
    const bool solid = kind != "mesh";
    // The small sphere stays at least 0.35 away from the faces of the cube, so it touches no
    // triangle of the bare mesh and can be found only by shapes that count their inside.
    EXPECT_EQ(Physics::CheckSphere({0.05f, 0, 0}, 0.1f), solid) << "a sphere inside: solids count, a bare mesh not";
    engine->DestroyImmediate(&shape.gameObject());
  }
}

// Each of the four boxes has its nearest face 0.5 from the origin, so distance cannot explain the
// expected order. Second comes before First because it was created before it.
TEST_F(QueryTest, OverlapSphereFiltersByMaskAndTriggersAndKeepsJoiningOrder) {
  GameObject& second = Wall("Second", {1, 0, 0}, Vector3(1.f), kEnemies);
  Wall("First", {-1, 0, 0}, Vector3(1.f), kEnemies);
  GameObject& zone = Object("Zone", {0, 1, 0});
  Box(zone, Vector3(1.f), true);
  GameObject& floor = Wall("Floor", {0, -1, 0}, Vector3(1.f));
  auto names = [](const std::vector<Ref<Collider>>& found) {
    std::vector<std::string> out;
    for (const auto& c : found) out.push_back(c->gameObject().name());
    return out;
  };
  EXPECT_THAT(names(Physics::OverlapSphere(Vec3::zero, 1.f)),
              ::testing::ElementsAre("Second", "First", "Zone", "Floor"));
  EXPECT_THAT(names(Physics::OverlapSphere(Vec3::zero, 1.f, 1u << kEnemies)),
              ::testing::ElementsAre("Second", "First"));
  EXPECT_THAT(names(Physics::OverlapSphere(Vec3::zero, 1.f, AllLayers, QueryTriggerInteraction::Ignore)),
              ::testing::ElementsAre("Second", "First", "Floor"));
  // The two ways of leaving the world are both covered: one collider is disabled as a component,
  // the other goes with its whole object.
  second.GetComponent<BoxCollider>()->SetEnabled(false);
  floor.SetActive(false);
  EXPECT_THAT(names(Physics::OverlapSphere(Vec3::zero, 1.f)), ::testing::ElementsAre("First", "Zone"));
}

TEST_F(QueryTest, QueriesSeeObjectsMovedThisFrameUnlessAutoSyncIsOff) {
  GameObject& door = Wall("Door", {2, 0, 0}, Vector3(1.f));
  // At y 10 the door is clear of the ray along y 0. No step runs in between, so the query itself
  // has to pick the move up.
  door.transform().SetPosition({2, 10, 0});
  EXPECT_FALSE(Physics::Raycast(Vec3::zero, Vec3::right));
  Physics::SetAutoSyncTransforms(false);
  door.transform().SetPosition({2, 0, 0});
  EXPECT_FALSE(Physics::Raycast(Vec3::zero, Vec3::right)) << "still where the last step saw it";
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast(Vec3::zero, Vec3::right));
  // Automatic syncing is still off here, so the miss after the step shows that stepping reads the
  // transforms regardless of that setting.
  door.transform().SetPosition({2, 10, 0});
  Steps(1);
  EXPECT_FALSE(Physics::Raycast(Vec3::zero, Vec3::right)) << "each step picks transforms up";
  GameObject& late = Wall("Late", {3, 0, 0}, Vector3(1.f));
  EXPECT_TRUE(Physics::Raycast(Vec3::zero, Vec3::right)) << "new colliders join at once";
  // The box now spans z -20 to 20, so a ray at z 15 meets it although nothing was synced by hand.
  // The door is still up at y 10 and cannot be the one hit.
  late.GetComponent<BoxCollider>()->SetSize({1, 1, 40});
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 0, 15}, Vec3::right, hit)) << "and so do shape changes";
}

TEST_F(QueryTest, AColliderMovedToAnotherParentIsFoundAtItsNewPlace) {
  // Parents chosen so that the transform's change count comes out the same after the move.
  GameObject& left = Object("Left");
  // Left is written five times and Right four times. Check the totals again if these loops or the
  // calls on the crate change, since with differing counts the test would no longer cover a move
  // that the count alone cannot show.
  for (int i = 0; i < 5; ++i) left.transform().SetLocalPosition({-10.f - i, 0, 0});
  GameObject& right = Object("Right");
  for (int i = 0; i < 4; ++i) right.transform().SetLocalPosition({10.f, 0, static_cast<float>(i)});
  GameObject& crate = Object("Crate");
  Box(crate);
  crate.transform().SetParent(&left.transform(), false);
  Steps(1);
  // The local pose is kept, so the crate goes to the last position of Right, (10, 0, 3), and spans
  // z 2.5 to 3.5 there. The ray from z -5 then runs straight into it.
  crate.transform().SetParent(&right.transform(), false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 0, -5}, Vec3::forward, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Crate");
}

// The world looks again only at what changed since it last looked: every kind of change must reach the next query,
// however many come between two queries and whatever read the transforms meanwhile.
TEST_F(QueryTest, EachChangeReachesTheNextQuery) {
  GameObject& base = Object("Base");
  GameObject& arm = Object("Arm");
  arm.transform().SetParent(&base.transform(), false);
  GameObject& crate = Object("Crate", {0, 0, 5});
  // The crate keeps (0, 0, 5) as its local position under Arm, itself under Base. Moving either
  // ancestor therefore moves the collider without a write to the crate's own transform.
  crate.transform().SetParent(&arm.transform(), false);
  BoxCollider& crateBox = Box(crate);
  GameObject& cart = Object("Cart", {20, 0, 0});
  Rigidbody& cartBody = Body(cart, true, false);
  GameObject& pair = Object("Pair", {-10, 0, 0});
  BoxCollider& pairBox = Box(pair);
  // A second collider on the same object, smaller than the box, so that switching the box off
  // still leaves something for the ray to meet.
  pair.AddComponent<SphereCollider>()->SetRadius(0.4f);
  GameObject& ball = Object("Ball", {-20, 0, 0});
  ball.AddComponent<SphereCollider>();
  Body(ball);
  // What a ray straight down onto the floor plan at (x, z) meets first, and the body it moves with.
  const auto top = [](float x, float z, LayerMask mask = AllLayers) -> std::string {
    RaycastHit hit;
    if (!Physics::Raycast({x, 10, z}, Vec3::down, hit, Physics::Infinity, mask)) return "none";
    Rigidbody* rb = hit.collider->attachedRigidbody();
    return hit.collider->gameObject().name() + (rb ? " on " + rb->gameObject().name() : "");
  };
  // One step of the story: act changes the world, then the ray at (x, z) under the given mask must
  // answer with expected.
  struct Change {
    const char* what;
    std::function<void()> act;
    float x, z;
    std::string expected;
    LayerMask mask = AllLayers;
  };
  // The entries build on each other and must stay in this order. Each starts from the poses,
  // parents and switches the earlier ones left behind, and the expected places are worked out from
  // that state.
  const std::vector<Change> changes = {
      {"a grandparent moves",
       [&] {
         // Base at z 10 plus the crate's local 5 puts the crate at z 15.
         base.transform().SetPosition({0, 0, 10});
       },
       0, 15, "Crate"},
      {"its old place is empty", [] {}, 0, 5, "none"},
      {"it moves twice between queries",
       [&] {
         base.transform().SetPosition({1, 0, 10});
         base.transform().SetPosition({2, 0, 10});
       },
       2, 15, "Crate"},
      {"the parent turns after the crate's pose was read",
       [&] {
         (void)crate.transform().position();
         // A quarter turn about y swings the crate's local offset from +z to +x, so from the base
         // at (2, 0, 10) it goes to (7, 0, 10).
         arm.transform().SetLocalRotation(Quat::Euler(0, 90, 0));
       },
       7, 10, "Crate"},
      {"another layer, masked out", [&] { crate.SetLayer(kEnemies); }, 7, 10, "none", ~(1u << kEnemies)},
      {"under the cart, local pose kept", [&] { crate.transform().SetParent(&cart.transform(), false); }, 20, 5,
       "Crate on Cart"},
      {"the cart is placed elsewhere",
       [&] {
         cart.transform().SetPosition({30, 0, 0});
       },
       30, 5, "Crate on Cart"},
      {"the cart's body switched off", [&] { cartBody.SetEnabled(false); }, 30, 5, "Crate"},
      {"and on again", [&] { cartBody.SetEnabled(true); }, 30, 5, "Crate on Cart"},
      {"switched off while the cart moves, then on",
       [&] {
         // The query inside this change runs while the box is off and the cart has already moved.
         // Switching the box on again must therefore place it by the current transform, not by the
         // pose known when it was switched off.
         crateBox.SetEnabled(false);
         cart.transform().SetPosition({40, 0, 0});
         (void)top(40, 5);
         crateBox.SetEnabled(true);
       },
       40, 5, "Crate on Cart"},
      {"one of two colliders leaves, the other still follows",
       [&] {
         pairBox.SetEnabled(false);
         pair.transform().SetPosition({-10, 0, 8});
       },
       -10, 8, "Pair"},
      {"a falling body placed by its transform right after a step",
       [&] {
         Steps(1);
         // The step has just moved the ball under gravity. The position written afterwards has to
         // win over the one the body was given by the step.
         ball.transform().SetPosition({-20, 0, 8});
       },
       -20, 8, "Ball on Ball"},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(top(c.x, c.z, c.mask), c.expected);
  }
  // The body a collider moves with follows a new parent at once, before any query or step looks again.
  crate.transform().SetParent(&base.transform(), true);
  // Base and its ancestors carry no body, so the collider has none as soon as it leaves the cart.
  EXPECT_EQ(crateBox.attachedRigidbody(), nullptr);
  crate.transform().SetParent(&cart.transform(), true);
  EXPECT_EQ(crateBox.attachedRigidbody(), &cartBody);
  cartBody.SetEnabled(false);
  EXPECT_EQ(crateBox.attachedRigidbody(), nullptr);
}

TEST_F(QueryTest, MeshColliderFollowsItsMeshFilterAsTheMeshChanges) {
  GameObject& o = Object("Fan");
  auto* filter = o.AddComponent<MeshFilter>();
  Mesh& mesh = filter->mesh();
  // No mesh is assigned to the collider, so the shape must come from the filter on the same
  // object. That mesh is still empty here, and the ray below finds nothing.
  o.AddComponent<MeshCollider>();
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::down));
  // One upward-facing triangle under the ray.
  mesh.SetVertices({{-1, 0, -1}, {0, 0, 1}, {1, 0, -1}});
  // The winding decides which side is the front: with the order 0, 1, 2 the cross product of the
  // edges from vertex 0 points to +y.
  mesh.SetTriangles({0, 1, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::down, hit));
  EXPECT_EQ(hit.normal, Vec3::up);
  EXPECT_FALSE(Physics::Raycast({0, -5, 0}, Vec3::up)) << "the back of a face is not hit";
  RaycastHit own;
  EXPECT_TRUE(o.GetComponent<MeshCollider>()->Raycast(Ray({0, 5, 0}, Vec3::down), own, 10.f));
  // The surface is 5 below the start, so a reach of 4 ends before it.
  EXPECT_FALSE(o.GetComponent<MeshCollider>()->Raycast(Ray({0, 5, 0}, Vec3::down), own, 4.f));
  const Bounds b = o.GetComponent<MeshCollider>()->bounds();
  EXPECT_EQ(b.min(), Vector3(-1, 0, -1));
  EXPECT_EQ(b.max(), Vector3(1, 0, 1));
}

}  // namespace
}  // namespace platform::test
