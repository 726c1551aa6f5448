// The procedural fan that stands in for a vision cone.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/fx/MeshFilter.h"
#include "platform/fx/RegisterFxTypes.h"
#include "platform/render/FanMesh.h"
#include "platform/render/RegisterRenderTypes.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

// Creates fans from JSON and reads the generated mesh back, checking its shape through the
// vertices and its rebuilds through the version number. Make needs the types that the constructor
// registers, and the mesh is reached through the MeshFilter beside the fan.
class FanMeshTest : public test::EngineTest {
 protected:
  FanMeshTest() {
    RegisterFxTypes();
    RegisterRenderTypes();
  }
  FanMesh* Make(const char* fields) {
    // The fields are pasted in after a comma, so they must be at least one JSON member and carry
    // no braces. If the JSON can't be built into an object, the result is null.
    const std::string json = std::string(R"({"name": "Cone", "components": [{"type": "FanMesh", )") + fields + "}]}";
    GameObject* o = engine->InstantiateJson(json, "cone");
    return o ? o->GetComponent<FanMesh>() : nullptr;
  }
};

TEST_F(FanMeshTest, BuildsAnUpwardFanOfItsAngleAndRadius) {
  FanMesh* fan = Make(R"("radius": 2, "angle": 90, "segments": 8)");
  ASSERT_NE(fan, nullptr);
  const Mesh* mesh = fan->GetComponent<MeshFilter>()->sharedMesh().get();
  ASSERT_NE(mesh, nullptr);
  // Eight segments need nine points on the rim plus the centre, which makes ten vertices and one
  // triangle per segment.
  EXPECT_EQ(mesh->vertexCount(), 10);
  EXPECT_EQ(mesh->triangleCount(), 8);
  const auto& v = mesh->vertices();
  EXPECT_EQ(v[0], Vec3::zero);
  for (size_t i = 1; i < v.size(); ++i) EXPECT_NEAR(glm::length(v[i]), 2.f, 1e-4f);
  // The edges sit at 45 degrees either side of +z.
  EXPECT_NEAR(std::atan2(v[1].x, v[1].z) * Mathf::Rad2Deg, -45.f, 1e-3f);
  EXPECT_NEAR(std::atan2(v.back().x, v.back().z) * Mathf::Rad2Deg, 45.f, 1e-3f);
  for (const Vector3& n : mesh->normals()) EXPECT_NEAR(n.y, 1.f, 1e-4f);
}

TEST_F(FanMeshTest, SweepingRebuildsEveryFrameAndAStillFanDoesNot) {
  FanMesh* still = Make(R"("angle": 40)");
  FanMesh* sweeping = Make(R"("angle": 40, "sweep": 30, "sweepSpeed": 0.25)");
  const Mesh* a = still->GetComponent<MeshFilter>()->sharedMesh().get();
  const Mesh* b = sweeping->GetComponent<MeshFilter>()->sharedMesh().get();
  Frames(2);
  // Taken after two frames, so that the first build doesn't count as a change.
  const uint64_t stillVersion = a->version(), sweepVersion = b->version();
  Seconds(1.0);  // a quarter turn of the sweep: fully to one side
  EXPECT_EQ(a->version(), stillVersion);
  EXPECT_GT(b->version(), sweepVersion);
  // At 0.25 turns a second the sweep is at its peak after one second, so the heading is the full
  // 30.
  EXPECT_NEAR(sweeping->heading(), 30.f, 0.5f);
  // The first rim point lies half the angle before the heading: 30 - 40 / 2 = 10.
  EXPECT_NEAR(std::atan2(b->vertices()[1].x, b->vertices()[1].z) * Mathf::Rad2Deg, 30.f - 20.f, 0.5f);

  // The angle is a plain field, so the fan has to notice the new value by itself in the next
  // frame.
  still->angle = 60.f;
  Frames(1);
  EXPECT_GT(a->version(), stillVersion);
}

}  // namespace
}  // namespace platform
