// Editor-style debug drawing: only the selection (and what is below it) draws, once per frame.

#include <gmock/gmock.h>

#include "platform/fx/Gizmos.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

// Like the blast powers: a wire sphere of its range, and a line to each target.
class RangeDrawer : public Component, public GizmoDrawer {
 public:
  float range = 4.f;
  void OnDrawGizmosSelected() override {
    Gizmos::SetColor(Color::red());
    Gizmos::DrawWireSphere(transform().position(), range);
    Gizmos::DrawLine(transform().position(), transform().position() + Vec3::forward);
    Gizmos::DrawSphere(Vec3::zero, 0.04f);  // the colour starts white for every drawer
  }
};

TEST(GizmosColourTest, EachDrawerStartsWhite) {
  Engine engine;
  GameObject& a = engine.CreateObject("A");
  a.AddComponent<RangeDrawer>();
  a.AddComponent<RangeDrawer>()->range = 2.f;
  Gizmos::Select(&a);
  engine.Step(1.0 / 60.0);
  ASSERT_EQ(Gizmos::spheres().size(), 4u);
  EXPECT_EQ(Gizmos::spheres()[0].color, Color::red());
  EXPECT_EQ(Gizmos::spheres()[2].radius, 2.f);
  EXPECT_EQ(Gizmos::spheres()[2].color, Color::red()) << "set again by the second drawer";
}

class GizmosTest : public EngineTest {};

TEST_F(GizmosTest, OnlyTheSelectionAndItsChildrenDraw) {
  GameObject& player = engine->CreateObject("Player");
  player.transform().SetPosition({1, 0, 0});
  GameObject& spell = engine->CreateObject("Spell");
  spell.transform().SetParent(&player.transform(), false);
  spell.AddComponent<RangeDrawer>();
  GameObject& other = engine->CreateObject("Other");
  other.AddComponent<RangeDrawer>();

  Frames(1);
  EXPECT_TRUE(Gizmos::spheres().empty()) << "nothing selected";
  Gizmos::Select(&player);
  Frames(1);
  ASSERT_EQ(Gizmos::spheres().size(), 2u);
  EXPECT_EQ(Gizmos::spheres()[0].center, Vector3(1, 0, 0));
  EXPECT_TRUE(Gizmos::spheres()[0].wire);
  EXPECT_FALSE(Gizmos::spheres()[1].wire);
  EXPECT_EQ(Gizmos::spheres()[1].color, Color::red());
  ASSERT_EQ(Gizmos::lines().size(), 1u);
  EXPECT_EQ(Gizmos::lines()[0].to, Vector3(1, 0, 1));
  Frames(1);
  EXPECT_EQ(Gizmos::spheres().size(), 2u) << "drawn afresh each frame";

  spell.SetActive(false);
  Frames(1);
  EXPECT_TRUE(Gizmos::spheres().empty());
  engine->DestroyImmediate(&player);
  Frames(1);
  EXPECT_EQ(Gizmos::selection(), nullptr);
}

}  // namespace
}  // namespace platform::test
