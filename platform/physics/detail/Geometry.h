#pragma once
// Exact ray and sphere tests against collider shapes in world space. Private to platform/physics: single ray casts,
// batched casts and overlaps all go through these, so they agree to the last bit.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"

namespace platform::detail {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// A triangle mesh in its own space with a bounding-volume tree for ray and sphere queries.
struct MeshTree {
  struct Node {
    Vector3 lo, hi;
    int first = 0;  // first triangle (leaf) or left child (inner; the right child follows the left subtree)
    int count = 0;  // triangles in a leaf; 0 for an inner node
    int right = 0;
  };
  std::vector<Vector3> vertices;
  std::vector<uint32_t> triangles;  // three indices per triangle, in tree order
  std::vector<Node> nodes;
  bool convex = false;

  void Build(const std::vector<Vector3>& verts, const std::vector<int>& tris, bool isConvex);
  bool empty() const { return triangles.empty(); }
};

struct QueryShape {
  ShapeKind kind = ShapeKind::Box;
  Vector3 center{0.f};
  glm::mat3 axes{1.f};  // box: world directions of the local axes
  Vector3 half{0.5f};
  float radius = 0.f;
  Vector3 p0{0.f}, p1{0.f};  // capsule segment
  std::shared_ptr<const MeshTree> mesh;
  Matrix4 toWorld{1.f}, toLocal{1.f};
  glm::mat3 normalToWorld{1.f};
  bool mirrored = false;
  // Exact world bounds, and the points whose convex hull grown by hullRadius holds the shape.
  Vector3 lo{0.f}, hi{0.f};
  Vector3 hull[8];
  int hullCount = 0;
  float hullRadius = 0.f;
};

void MakeBox(QueryShape& s, const Vector3& center, const Quaternion& rotation, const Vector3& half);
void MakeSphere(QueryShape& s, const Vector3& center, float radius);
void MakeCapsule(QueryShape& s, const Vector3& p0, const Vector3& p1, float radius);
void MakeMesh(QueryShape& s, std::shared_ptr<const MeshTree> mesh, const Matrix4& toWorld);

// The entry of a ray (origin o, unit direction d) into the shape: t >= 0 and the outward normal there.
// A ray that starts inside a solid shape, or that meets a mesh only from behind, does not hit it.
bool RayShape(const QueryShape& s, const Vector3& o, const Vector3& d, float& t, Vector3& normal);

// What a ray test against one shape takes from the ray's origin alone, worked out once for many rays from it.
struct RayOrigin {
  const QueryShape* shape = nullptr;
  Vector3 o{0.f};
  bool inside = false;  // RayStartsInside
  Vector3 local{0.f};   // box: the origin in the box's frame; mesh: in the mesh's space
  glm::mat3 toBox{1.f};
  Vector3 slabLo{0.f}, slabHi{0.f};  // box: -half - local and half - local
  bool axisAligned = false;          // box: its frame is the world's, so directions need no turning
  // capsule: origin terms of the side test, and of the end spheres (also a sphere's, in m0 and c0)
  Vector3 oa{0.f}, m0{0.f}, m1{0.f};
  float baba = 0.f, baoa = 0.f, c = 0.f, c0 = 0.f, c1 = 0.f;
};
void PrepareRays(RayOrigin& r, const QueryShape& s, const Vector3& o);
// RayShape for a ray from the prepared origin: the same answer to the last bit.
bool RayShape(const RayOrigin& r, const Vector3& d, float& t, Vector3& normal);
// Rays first..last (unit directions d, zero for none) from the prepared origin against its shape: each hit within
// maxT that beats the ray's best so far (nearer, or as near and a lower seq) replaces it, with what HitNormal needs
// of it in bestPart. A ray whose best is nearer than nearDistance is not tested.
void RaysShape(const RayOrigin& r, const Vector3* d, int first, int last, float maxT, float nearDistance, uint32_t seq,
               int slot, float* bestT, uint32_t* bestSeq, int* bestSlot, int* bestPart);
// The normal where the ray from o along unit d enters the shape at t; part is what RaysShape gave with the hit.
Vector3 HitNormal(const QueryShape& s, const Vector3& o, const Vector3& d, float t, int part);
// The origin lies inside the solid shape, so no ray from it hits the shape (never for a mesh).
bool RayStartsInside(const QueryShape& s, const Vector3& o);
bool SphereOverlaps(const QueryShape& s, const Vector3& center, float radius);

// Distance from p to the box [lo, hi] (0 inside).
float BoxDistance(const Vector3& lo, const Vector3& hi, const Vector3& p);
// The ray's entry into the box [lo, hi] within [0, tmax].
bool RayBox(const Vector3& lo, const Vector3& hi, const Vector3& o, const Vector3& invD, float tmax);
// The direction every query uses for a given input direction (zero stays zero).
Vector3 QueryDirection(const Vector3& d);
// QueryDirection of each of in[0..n) into out.
void QueryDirections(const Vector3* in, Vector3* out, int n);
// Turns are worked in blocks of this many.
inline constexpr int kTurnBlock = 16;
// forward turned by each of n unit quaternions, exactly as Quaternion * Vector3 turns it, into directions, and the
// QueryDirection of each into unit. turns holds the x part of every turn, then the y, z and
// w parts, each part padded with the identity to a whole number of blocks (stride floats).
void TurnDirections(const float* turns, int stride, int n, const Vector3& forward, Vector3* directions, Vector3* unit);

}  // namespace platform::detail
