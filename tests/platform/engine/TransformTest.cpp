#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

class TransformTest : public EngineTest {};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, EulerAnglesRoundTripInto0To360) {
  const Vector3 cases[] = {{0, 90, 0}, {30, 200, 10}, {350, 45, 300}, {10, -90, 0}, {0, 0, 0}};
  for (const auto& e : cases) {
    const Vector3 back = Quat::ToEuler(Quat::Euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
    EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
  // +90 about y turns forward (+z) to the right (+x).
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
}

TEST_F(TransformTest, WorldAndLocalThroughAParent) {
  GameObject& parent = GameObject::Create("P");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(Quat::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = GameObject::Create("C");
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition({0, 0, 1});
  ExpectNear(child.transform().position(), {12, 0, 0});
  ExpectNear(child.transform().forward(), Vec3::right);
  ExpectNear(child.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});
  ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  child.transform().SetPosition({0, 5, 0});
  ExpectNear(child.transform().position(), {0, 5, 0});

  // Re-parenting keeps the world pose when asked, and the local one otherwise.
  child.transform().SetParent(nullptr, true);
  ExpectNear(child.transform().position(), {0, 5, 0});
  ExpectNear(child.transform().lossyScale(), {2, 2, 2});
  child.transform().SetParent(&parent.transform(), false);
  EXPECT_EQ(parent.transform().Find("C"), &child.transform());
  EXPECT_EQ(parent.FindChild("C"), &child);
}

TEST_F(TransformTest, DeactivatingAParentHidesChildrenFromQueries) {
  struct Marker : Component {};
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C");
  child.transform().SetParent(&parent.transform());
  child.AddComponent<Marker>();
  EXPECT_NE(parent.GetComponentInChildren<Marker>(), nullptr);
  parent.SetActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(parent.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_NE(parent.GetComponentInChildren<Marker>(true), nullptr);
  EXPECT_EQ(child.GetComponentInParent<Marker>(), child.GetComponent<Marker>());
}

TEST_F(TransformTest, VersionGrowsWhenAnAncestorMoves) {
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C");
  child.transform().SetParent(&parent.transform());
  const uint64_t v = child.transform().version();
  parent.transform().SetPosition({1, 0, 0});
  EXPECT_NE(child.transform().version(), v);

  // A move to another parent changes it too, even when the touch counts of the two chains agree.
  GameObject& other = GameObject::Create("O");
  for (int i = 0; i < 3; ++i) other.transform().SetPosition({0, 0, float(i)});
  const uint64_t before = child.transform().version();
  child.transform().SetParent(&other.transform(), false);
  EXPECT_NE(child.transform().version(), before);
  const uint64_t settled = child.transform().version();
  GameObject& grand = GameObject::Create("G");
  other.transform().SetParent(&grand.transform(), false);
  EXPECT_NE(child.transform().version(), settled);
}

}  // namespace
}  // namespace platform::test
