// Physics components authored in templates, and the ready-made primitives.

#include <gmock/gmock.h>

#include "platform/engine/Resources.h"
#include "platform/fx/MeshFilter.h"
#include "platform/physics/Primitives.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::test {
namespace {

// Builds physics objects from the guard template and from CreatePrimitive, then checks them
// through their components, the world's counts and raycasts. No step runs in these tests, so
// colliders and transforms must reach the world's queries without one.
class TemplateTest : public PhysicsTest {};

TEST_F(TemplateTest, AGuardTemplateBuildsItsBodyAndColliders) {
  GameObject* guard = Instantiate(*Resources::LoadTemplate("physics/Guard"), {0, 0, 0}, Quat::identity);
  ASSERT_TRUE(guard);
  auto* rb = guard->GetComponent<Rigidbody>();
  ASSERT_TRUE(rb);
  EXPECT_EQ(rb->mass(), 70.f);
  EXPECT_FALSE(rb->useGravity());
  EXPECT_TRUE(rb->freezeRotation());
  auto* body = guard->GetComponent<CapsuleCollider>();
  EXPECT_EQ(body->center(), Vector3(0, 1, 0));
  // The capsule sits on the body's own object, while the feet below are on a child; both must find
  // the same body.
  EXPECT_EQ(body->attachedRigidbody(), rb);
  auto* feet = guard->FindChild("Feet")->GetComponent<BoxCollider>();
  EXPECT_TRUE(feet->isTrigger());
  EXPECT_EQ(feet->attachedRigidbody(), rb);
  EXPECT_EQ(guard->FindChild("Cone")->GetComponent<MeshCollider>()->sharedMesh(),
            Mesh::Primitive(PrimitiveType::Plane));
  // The three are the capsule, the feet's box and the cone's mesh. Triggers count too.
  EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 3) << "the disabled sphere stays out";
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 1);

  // The capsule stands on the guard's feet: a ray at knee height meets it, one at the head's height misses.
  RaycastHit hit;
  // Triggers are ignored so that the feet or the cone can't take the hit before the capsule does.
  ASSERT_TRUE(Physics::Raycast({-5, 0.5f, 0}, Vec3::right, hit, 10.f, 1u << kEnemies, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider.get(), body);
  // The ray starts 5 units from the capsule's axis and meets its side 0.4 before it: 5 - 0.4 =
  // 4.6.
  EXPECT_NEAR(hit.distance, 4.6f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({-5, 2.f, 0}, Vec3::right, 10.f, 1u << kEnemies, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(Resources::LoadTemplate("physics/Guard")->GetComponent<Rigidbody>()->mass(), 70.f)
      << "the template itself stays out of the world";
}

TEST_F(TemplateTest, PrimitivesComeWithAMatchingCollider) {
  GameObject& cube = CreatePrimitive(PrimitiveType::Cube);
  cube.transform().SetPosition({0, 0, 3});
  GameObject& plane = CreatePrimitive(PrimitiveType::Plane, "Floor");
  plane.transform().SetPosition({0, -1, 0});
  // Without a name argument the object is called after its type; the plane was given one.
  EXPECT_EQ(cube.name(), "Cube");
  EXPECT_EQ(cube.GetComponent<MeshFilter>()->sharedMesh(), Mesh::Primitive(PrimitiveType::Cube));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, hit));
  EXPECT_EQ(hit.collider.get(), cube.GetComponent<BoxCollider>());
  ASSERT_TRUE(Physics::Raycast(Vec3::zero, Vec3::down, hit));
  EXPECT_EQ(hit.gameObject(), &plane);
  // The plane lies at y = -1 and the ray starts at the origin, so it must be hit as a flat surface
  // with no thickness above it.
  EXPECT_FLOAT_EQ(hit.distance, 1.f);
}

}  // namespace
}  // namespace platform::test
