// Meshes: the built-in primitives, procedural rebuilding the way the vision cone does it, refused edits and
// authored mesh assets.

#include <gmock/gmock.h>

#include <cmath>

#include "platform/engine/Resources.h"
#include "platform/fx/Mesh.h"
#include "platform/fx/MeshFilter.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/RegisterFxTypes.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

class MeshTest : public EngineTest {
 protected:
  MeshTest() { RegisterFxTypes(); }
};

// Volume enclosed by the faces, positive when they all face outwards.
float SignedVolume(const Mesh& m) {
  float v = 0.f;
  const auto& p = m.vertices();
  const auto& t = m.triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) v += glm::dot(p[t[i]], glm::cross(p[t[i + 1]], p[t[i + 2]])) / 6.f;
  return v;
}

TEST_F(MeshTest, PrimitivesHaveTheUsualSizesAndFaceOutwards) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
    float volume;  // 0 for the flat ones
  };
  const float pi = Mathf::PI;
  for (const Case& c : {Case{PrimitiveType::Cube, {1, 1, 1}, 1.f}, Case{PrimitiveType::Sphere, {1, 1, 1}, pi / 6.f},
                        Case{PrimitiveType::Capsule, {1, 2, 1}, pi * 0.25f + pi / 6.f},
                        Case{PrimitiveType::Cylinder, {1, 2, 1}, pi * 0.5f}, Case{PrimitiveType::Plane, {10, 0, 10}, 0},
                        Case{PrimitiveType::Quad, {1, 1, 0}, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const auto mesh = Mesh::Primitive(c.type);
    EXPECT_LT(glm::length(mesh->bounds().size() - c.size), 1e-4f);
    EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    if (c.volume > 0) {
      EXPECT_NEAR(SignedVolume(*mesh), c.volume, c.volume * 0.03f) << "closed and facing out";
      for (size_t i = 0; i < mesh->vertices().size(); ++i)
        EXPECT_GT(glm::dot(mesh->normals()[i], mesh->vertices()[i]), 0.f);
    }
  }
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->normals()[0], Vec3::up);
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->normals()[0], Vec3::back) << "faces a camera looking along +z";
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube), Mesh::Primitive(PrimitiveType::Cube));
  EXPECT_NE(Mesh::CreatePrimitive(PrimitiveType::Cube)->id(), Mesh::Primitive(PrimitiveType::Cube)->id());
}

TEST_F(MeshTest, AFanRebuiltEachFrameKeepsItsShapeInStep) {
  // The cone's mesh: vertex 0 at the origin, one vertex per ray end, triangles (0, k + 1, k + 2).
  auto rebuild = [](Mesh& mesh, int rays) {
    std::vector<Vector3> vertices(static_cast<size_t>(rays) + 1, Vec3::zero);
    std::vector<int> triangles;
    for (int i = 0; i < rays; ++i)
      vertices[i + 1] = Quat::AngleAxis(-45.f + 90.f * i / rays, Vec3::up) * Vec3::forward * 5.f;
    for (int k = 0; k + 1 < rays; ++k) triangles.insert(triangles.end(), {0, k + 1, k + 2});
    if (mesh.vertexCount() != rays + 1) mesh.Clear();
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    std::vector<Vector2> uv;
    for (const auto& v : vertices) uv.emplace_back(v.x, v.z);
    mesh.SetUV(uv);
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
  };
  Mesh mesh;
  rebuild(mesh, 360);
  EXPECT_EQ(mesh.vertexCount(), 361);
  EXPECT_EQ(mesh.triangles().size(), 3u * 359u);
  EXPECT_EQ(mesh.uv().size(), 361u);
  EXPECT_LT(glm::length(mesh.normals()[1] - Vec3::up), 1e-5f) << "the fan faces up";
  EXPECT_NEAR(mesh.bounds().max().z, 5.f, 1e-4f);
  const uint64_t version = mesh.version();
  rebuild(mesh, 1);
  EXPECT_GT(mesh.version(), version);
  EXPECT_EQ(mesh.vertexCount(), 2);
  EXPECT_TRUE(mesh.triangles().empty());
  EXPECT_FALSE(
      log.Contains("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                   "referenced by the triangles array."));
}

TEST_F(MeshTest, EditsThatBreakTheMeshAreRefusedAndLogged) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  mesh.SetTriangles({0, 2, 1});
  mesh.SetTriangles({0, 1, 3});
  EXPECT_TRUE(log.Contains("Failed setting triangles. Some indices are referencing out of bounds vertices."));
  EXPECT_THAT(mesh.triangles(), ::testing::ElementsAre(0, 2, 1));
  mesh.SetVertices({{0, 0, 0}});
  EXPECT_TRUE(
      log.Contains("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                   "referenced by the triangles array."));
  EXPECT_EQ(mesh.vertexCount(), 3);
  mesh.Clear();
  EXPECT_EQ(mesh.vertexCount(), 0);
  EXPECT_TRUE(mesh.triangles().empty());
}

TEST_F(MeshTest, MeshAssetsLoadWithNormalsAndBounds) {
  const auto wedge = Resources::Load<Mesh>("fx/Meshes/Wedge");
  ASSERT_TRUE(wedge);
  EXPECT_EQ(wedge->triangleCount(), 1);
  EXPECT_EQ(wedge->normals()[0], Vec3::up);
  EXPECT_EQ(wedge->bounds().max(), Vector3(1, 0, 2));
  const auto broken = Resources::Load<Mesh>("fx/Meshes/Broken");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->triangleCount(), 0);
  EXPECT_TRUE(log.Contains("Mesh asset: the triangles do not fit the vertices, so it has no faces"));
}

TEST_F(MeshTest, MeshFilterCopiesASharedMeshBeforeItIsChanged) {
  GameObject* cone = Instantiate(*Resources::LoadTemplate("fx/Effects/Cone"));
  ASSERT_TRUE(cone);
  auto* filter = cone->GetComponent<MeshFilter>();
  const auto quad = Mesh::Primitive(PrimitiveType::Quad);
  EXPECT_EQ(filter->sharedMesh(), quad) << "the template's primitive";
  Mesh& own = filter->mesh();
  own.Clear();
  EXPECT_EQ(quad->vertexCount(), 4) << "the shared quad is untouched";
  EXPECT_EQ(&filter->mesh(), &own) << "one copy, kept";
  EXPECT_EQ(Resources::LoadTemplate("fx/Effects/Cone")->GetComponent<MeshFilter>()->sharedMesh(), quad)
      << "templates answer too, without waking";

  filter->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
  cone->transform().SetPosition({10, 0, 0});
  cone->transform().SetLocalScale({2, 2, 2});
  const Bounds b = cone->GetComponent<MeshRenderer>()->bounds();
  EXPECT_EQ(b.center, Vector3(10, 0, 0));
  EXPECT_EQ(b.size(), Vector3(2, 2, 2));
}

}  // namespace
}  // namespace platform::test
