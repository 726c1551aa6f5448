// Renderers: per-renderer materials copied on first use, line points, and what templates give them.

#include <gmock/gmock.h>

#include "platform/engine/Resources.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/RegisterFxTypes.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

class RendererTest : public EngineTest {
 protected:
  RendererTest() { RegisterFxTypes(); }
};

TEST_F(RendererTest, MaterialColourChangesStayOnTheirRenderer) {
  const auto alert = Resources::Load<Material>("fx/Materials/Alert");
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(alert->shader, "Transparent");
  GameObject* a = Instantiate(*Resources::LoadTemplate("fx/Effects/Cone"));
  GameObject* b = Instantiate(*Resources::LoadTemplate("fx/Effects/Cone"));
  auto* ra = a->GetComponent<MeshRenderer>();
  auto* rb = b->GetComponent<MeshRenderer>();
  EXPECT_EQ(ra->sharedMaterial(), alert);
  ra->material()->color = Color::green();
  EXPECT_EQ(ra->material()->color, Color::green());
  EXPECT_EQ(alert->color, (Color{1, 0, 0, 0.5f})) << "the asset is untouched";
  EXPECT_EQ(rb->material()->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(ra->material()->shader, "Transparent") << "the copy keeps the rest";

  // Assigning shares again; a missing material reads as none until someone asks for the renderer's own.
  ra->SetMaterial(alert);
  EXPECT_EQ(ra->sharedMaterial(), alert);
  ra->SetMaterial(nullptr);
  EXPECT_EQ(ra->sharedMaterial(), nullptr);
  EXPECT_EQ(ra->material()->color, Color::white());
}

TEST_F(RendererTest, LinePointsGrowShrinkAndFollowTheObjectInLocalSpace) {
  GameObject* cone = Instantiate(*Resources::LoadTemplate("fx/Effects/Cone"));
  auto* line = cone->GetComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_FLOAT_EQ(line->startWidth, 0.2f);
  cone->transform().SetPosition({0, 0, 5});
  EXPECT_THAT(line->WorldPositions(), ::testing::ElementsAre(Vector3(0, 0, 5), Vector3(0, 0, 6)));
  line->SetPositionCount(4);
  EXPECT_EQ(line->GetPosition(3), Vec3::zero);
  line->SetPosition(3, {1, 0.1f, 2});
  EXPECT_EQ(line->GetPosition(3), Vector3(1, 0.1f, 2));
  line->SetPosition(4, {9, 9, 9});
  EXPECT_TRUE(log.Contains("LineRenderer.SetPosition index out of bounds: 4"));
  line->SetPositionCount(1);
  EXPECT_EQ(line->positions(), std::vector<Vector3>{Vec3::zero});
  line->useWorldSpace = true;
  EXPECT_EQ(line->WorldPositions(), std::vector<Vector3>{Vec3::zero});
}

}  // namespace
}  // namespace platform::test
