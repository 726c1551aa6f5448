/*
 * Answers ray and sphere-overlap queries against boxes, spheres, capsules and triangle meshes
 * placed in the world. A Make function fills a QueryShape; PrepareRays then works out what depends
 * only on the shape and the ray's origin, so that RayShape and RaysShape repeat only the work for
 * each direction. Meshes are searched through a tree of boxes that MeshTree::Build makes in the
 * mesh's own space. A hit test yields a distance and a part (box face or mesh triangle), from
 * which HitNormal later derives the normal. A RayOrigin points at its shape, which must outlive it
 * and stay unchanged.
 */
#include "platform/physics/detail/Geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

namespace platform::detail {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Ranges of at most this many triangles become leaves: 9 split into 4 and 5, and the 5 again into
// 2 and 3.
constexpr int kLeafSize = 4;
// Slots of a tree walk's stack. A median-split tree over n triangles is about log2(n / kLeafSize) deep, so they
// never run out; a full stack skips the subtree rather than write past its end.
constexpr int kTreeStack = 64;
// A capsule whose segment's squared length is below this is a sphere: its side test would divide by nothing.
constexpr float kPointCapsule = 1e-12f;
// A ray this close to parallel with a capsule's axis (the side test's leading term is the squared segment length
// times the squared sine between them) would meet the side at a distance of noise: the end spheres answer instead.
constexpr float kAlongCapsuleAxis = 1e-9f;
// A ray in a triangle's plane, or meeting it edge on, has a determinant this near 0; dividing by it would give
// a distance of noise.
constexpr float kEdgeOnDeterminant = 1e-20f;

// A triangle while the tree is built: its box, the centroid it is partitioned by and its vertex
// indices, kept together so that reordering moves them as one.
struct BuildTri {
  Vector3 lo, hi, centre;
  uint32_t a, b, c;
};

// Appends the node for tris[begin, end) and then its subtree, depth first, and returns the node's
// index. Reorders the triangles within that range.
int BuildNode(MeshTree& tree, std::vector<BuildTri>& tris, int begin, int end) {
  // An index and not a reference, because the recursive calls append to nodes and may move its
  // storage.
  const int index = static_cast<int>(tree.nodes.size());
  tree.nodes.emplace_back();
  // lo and hi bound whole triangles, clo and chi only their centres. Starting from reversed
  // infinities lets the first triangle set both ends.
  Vector3 lo(kInf), hi(-kInf), clo(kInf), chi(-kInf);
  for (int i = begin; i < end; ++i) {
    lo = glm::min(lo, tris[i].lo);
    hi = glm::max(hi, tris[i].hi);
    clo = glm::min(clo, tris[i].centre);
    chi = glm::max(chi, tris[i].centre);
  }
  tree.nodes[index].lo = lo;
  tree.nodes[index].hi = hi;
  if (end - begin <= kLeafSize) {
    // The list holds three indices per triangle, so with 24 already stored this leaf's first
    // triangle is number 8.
    tree.nodes[index].first = static_cast<int>(tree.triangles.size() / 3);
    tree.nodes[index].count = end - begin;
    for (int i = begin; i < end; ++i) tree.triangles.insert(tree.triangles.end(), {tris[i].a, tris[i].b, tris[i].c});
    return index;
  }
  // Splits along the axis where the centres spread most, ties going to the earlier axis: an extent
  // of (2, 5, 5) gives axis 1.
  const Vector3 extent = chi - clo;
  const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
  // Halving by count keeps both sides non-empty even when the centres coincide, so the recursion
  // ends. nth_element only partitions around mid, which is all the split needs.
  const int mid = (begin + end) / 2;
  std::nth_element(tris.begin() + begin, tris.begin() + mid, tris.begin() + end,
                   [axis](const BuildTri& x, const BuildTri& y) { return x.centre[axis] < y.centre[axis]; });
  // The left child lands right after its parent, hence index + 1 below. The right child's place
  // depends on how many nodes the left subtree took, so it is taken from the return value.
  BuildNode(tree, tris, begin, mid);
  const int right = BuildNode(tree, tris, mid, end);
  tree.nodes[index].first = index + 1;
  tree.nodes[index].right = right;
  // A count of 0 marks an inner node to the tree walks, where first is a child node and not a
  // triangle.
  tree.nodes[index].count = 0;
  return index;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment without length has no direction to project on, and the division below would be by
  // zero.
  if (len2 <= 0.f) return a;
  // For p = (3, 1, 0), a = (0, 0, 0) and b = (2, 0, 0) this is 6 / 4 = 1.5, clamped to 1, so the
  // answer is b.
  const float t = Mathf::Clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
  return a + ab * t;
}

// Closest point of triangle abc to p (after Ericson, Real-Time Collision Detection 5.1.5).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  // The tests below each claim one region in turn: corner a, corner b, edge ab, corner c, edge ac
  // and edge bc. What is left projects onto the face itself.
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.f && d2 <= 0.f) return a;
  const Vector3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // va, vb and vc are the corners' weights before scaling. For the corners (0, 0, 0), (1, 0, 0),
  // (0, 1, 0) and p = (0.25, 0.25, 1) they are 0.5, 0.25 and 0.25, giving the point (0.25, 0.25,
  // 0).
  const float denom = 1.f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// m is the origin less the centre, cc its squared length less the squared radius.
bool RaySphere(const Vector3& m, float cc, const Vector3& d, float& t) {
  // Solves t * t + 2 * b * t + cc = 0, which holds only for a d of unit length. An origin 5 from
  // the centre of a sphere of radius 1, aimed at it, has b = -5, cc = 24, disc = 1 and so t = 4.
  const float b = glm::dot(m, d);
  // Outside and heading away: both roots would be negative, and the clamp below would turn them
  // into a hit at 0.
  if (cc > 0.f && b > 0.f) return false;
  const float disc = b * b - cc;
  if (disc < 0.f) return false;
  t = std::max(0.f, -b - std::sqrt(disc));
  return true;
}

// A point in the box's own frame lies strictly inside its half extents.
bool InsideBox(const Vector3& local, const Vector3& h) {
  return std::fabs(local.x) < h.x && std::fabs(local.y) < h.y && std::fabs(local.z) < h.z;
}

// The face the ray enters by: axis * 2, plus 1 when it enters from the positive side.
bool RayBoxHit(const RayOrigin& r, const Vector3& d, float& t, int& face) {
  const QueryShape& s = *r.shape;
  const Vector3& lo = r.local;
  // Turning a finite direction by the identity changes at most the sign of a zero, which the test below reads
  // as zero either way.
  const Vector3 ld = r.axisAligned ? d : r.toBox * d;
  const Vector3& h = s.half;
  // The ray is in the box from its latest entry into a slab to its earliest exit from one. The
  // axis of the latest entry names the face.
  float tmin = -kInf, tmax = kInf;
  int axis = -1;
  bool positive = false;
  for (int k = 0; k < 3; ++k) {
    // Parallel to this slab, the ray either misses the box or gets no limit from this axis;
    // dividing by the zero is avoided.
    if (ld[k] == 0.f) {
      if (std::fabs(lo[k]) > h[k]) return false;
      continue;
    }
    const float inv = 1.f / ld[k];
    float t1 = r.slabLo[k] * inv;
    float t2 = r.slabHi[k] * inv;
    bool fromPositive = false;
    // The crossings come out reversed when the ray runs against the axis, so it enters by the
    // positive face. With half extent 1, the origin at 2 and direction -1, the slab values -3 and
    // -1 become 3 and 1, and entry is at 1.
    if (t1 > t2) {
      std::swap(t1, t2);
      fromPositive = true;
    }
    // Strictly greater, so a ray entering exactly at an edge or corner reports the earlier axis.
    if (t1 > tmin) {
      tmin = t1;
      axis = k;
      positive = fromPositive;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // The axis is still -1 for a zero direction; a negative tmax means the box lies behind the
  // origin.
  if (axis < 0 || tmax < 0.f) return false;
  t = std::max(0.f, tmin);
  face = axis * 2 + (positive ? 1 : 0);
  return true;
}

// face / 2 is the axis and the low bit the side: face 3 was entered from the positive side of axis
// 1, so the normal is axes[1].
Vector3 BoxNormal(const QueryShape& s, int face) { return s.axes[face / 2] * (face & 1 ? 1.f : -1.f); }

// Tries the side first, as an endless cylinder around the segment, and falls back on the spheres
// at the two ends when the side gives no hit between them.
bool RayCapsuleHit(const RayOrigin& ro, const Vector3& d, float& t) {
  const QueryShape& s = *ro.shape;
  const Vector3 ba = s.p1 - s.p0;
  const float baba = ro.baba;
  if (baba > kPointCapsule) {
    const float bard = glm::dot(ba, d), baoa = ro.baoa, rdoa = glm::dot(d, ro.oa);
    const float a = baba - bard * bard;
    if (a > kAlongCapsuleAxis * baba) {
      const float b = baba * rdoa - baoa * bard;
      const float h = b * b - a * ro.c;
      if (h >= 0.f) {
        const float tc = (-b - std::sqrt(h)) / a;
        // The hit's place along the segment, scaled by its length: 0 at p0 and baba at p1. Outside
        // that range the cylinder is not part of the capsule.
        const float y = baoa + tc * bard;
        // The end spheres lie inside the side's cylinder, so the ray cannot meet them sooner.
        if (tc >= 0.f && y >= 0.f && y <= baba) {
          t = tc;
          return true;
        }
      }
    }
  }
  // Either end may be met first, so both are tried and the nearer kept; infinity left over means
  // neither was hit.
  float best = kInf, tc;
  if (RaySphere(ro.m0, ro.c0, d, tc) && tc < best) best = tc;
  if (RaySphere(ro.m1, ro.c1, d, tc) && tc < best) best = tc;
  if (best == kInf) return false;
  t = best;
  return true;
}

// The normal points from the nearest point of the inner segment to the hit, which serves the side
// and the round ends alike.
Vector3 CapsuleNormal(const QueryShape& s, const Vector3& o, const Vector3& d, float t) {
  const Vector3 p = o + d * t;
  return Normalized(p - ClosestOnSegment(p, s.p0, s.p1));
}

// The triangle met (its first index's place in the tree's list, over 3).
bool RayMeshHit(const RayOrigin& r, const Vector3& d, float& t, int& triangle) {
  const QueryShape& s = *r.shape;
  const MeshTree& tree = *s.mesh;
  if (tree.empty()) return false;
  const Vector3& lo = r.local;
  // Deliberately not normalised, so that t means the same distance here as in the world. Under a
  // scale of 2 the direction (1, 0, 0) becomes (0.5, 0, 0), and a point 4 away in the world is 2
  // away here, again at t = 4.
  const Vector3 ld = glm::mat3(s.toLocal) * d;
  // A zero component gives an infinity here, which RayBox allows for.
  const Vector3 invD(1.f / ld.x, 1.f / ld.y, 1.f / ld.z);
  float best = kInf;
  int bestTriangle = -1;
  int stack[kTreeStack];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const MeshTree::Node& node = tree.nodes[static_cast<size_t>(stack[--top])];
    // With best as the far limit, subtrees that begin beyond the nearest hit so far are skipped.
    if (!RayBox(node.lo, node.hi, lo, invD, best)) continue;
    if (node.count == 0) {
      if (top + 2 > kTreeStack) continue;
      stack[top++] = node.right;
      stack[top++] = node.first;
      continue;
    }
    for (int i = 0; i < node.count; ++i) {
      const uint32_t* tri = &tree.triangles[static_cast<size_t>((node.first + i) * 3)];
      const Vector3& v0 = tree.vertices[tri[0]];
      const Vector3 e1 = tree.vertices[tri[1]] - v0, e2 = tree.vertices[tri[2]] - v0;
      const Vector3 p = glm::cross(ld, e2);
      const float det = glm::dot(e1, p);
      // Front faces only: det > 0 when the ray meets the face from its front (reversed under a mirroring scale).
      if (s.mirrored ? det > -kEdgeOnDeterminant : det < kEdgeOnDeterminant) continue;
      // u and v are the hit's weights for the second and third corners. It lies in the triangle
      // when neither is negative and their sum is at most 1.
      const float invDet = 1.f / det;
      const Vector3 sv = lo - v0;
      const float u = glm::dot(sv, p) * invDet;
      if (u < 0.f || u > 1.f) continue;
      const Vector3 qv = glm::cross(sv, e1);
      const float v = glm::dot(ld, qv) * invDet;
      if (v < 0.f || u + v > 1.f) continue;
      const float tt = glm::dot(e2, qv) * invDet;
      // A negative tt lies behind the origin. The strict comparison keeps the triangle met first
      // when two are equally near, as on a shared edge.
      if (tt >= 0.f && tt < best) {
        best = tt;
        bestTriangle = node.first + i;
      }
    }
  }
  if (best == kInf) return false;
  t = best;
  triangle = bestTriangle;
  return true;
}

Vector3 MeshNormal(const QueryShape& s, const Vector3& d, int triangle) {
  const MeshTree& tree = *s.mesh;
  const uint32_t* tri = &tree.triangles[static_cast<size_t>(triangle * 3)];
  const Vector3& v0 = tree.vertices[tri[0]];
  const Vector3 e1 = tree.vertices[tri[1]] - v0, e2 = tree.vertices[tri[2]] - v0;
  // The inverse transpose keeps the normal at right angles to the face under an uneven scale,
  // which the plain matrix would not.
  Vector3 normal = Normalized(s.normalToWorld * glm::cross(e1, e2));
  if (glm::dot(normal, d) > 0.f) normal = -normal;
  return normal;
}

bool SphereMesh(const QueryShape& s, const Vector3& c, float r) {
  const MeshTree& tree = *s.mesh;
  if (tree.empty()) return false;
  // The sphere's box, carried into the mesh's space.
  Vector3 qlo(kInf), qhi(-kInf);
  // Bits 0, 1 and 2 of i pick the signs of x, y and z, so i = 5 is (+r, -r, +r). The eight corners
  // are needed because a rotation can make each of them the furthest on some axis.
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner = c + Vector3(i & 1 ? r : -r, i & 2 ? r : -r, i & 4 ? r : -r);
    const Vector3 l = Vector3(s.toLocal * Vector4(corner, 1.f));
    qlo = glm::min(qlo, l);
    qhi = glm::max(qhi, l);
  }
  const Vector3 lc = Vector3(s.toLocal * Vector4(c, 1.f));
  // A convex mesh also holds a sphere wholly inside it: every face is walked to see whether the centre lies
  // behind all of them.
  bool inside = tree.convex;
  int stack[kTreeStack];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const MeshTree::Node& node = tree.nodes[static_cast<size_t>(stack[--top])];
    const bool near = node.lo.x <= qhi.x && node.hi.x >= qlo.x && node.lo.y <= qhi.y && node.hi.y >= qlo.y &&
                      node.lo.z <= qhi.z && node.hi.z >= qlo.z;
    if (!near && !tree.convex) continue;
    if (node.count == 0) {
      if (top + 2 > kTreeStack) continue;
      stack[top++] = node.right;
      stack[top++] = node.first;
      continue;
    }
    for (int i = 0; i < node.count; ++i) {
      const uint32_t* tri = &tree.triangles[static_cast<size_t>((node.first + i) * 3)];
      const Vector3 &a = tree.vertices[tri[0]], &b = tree.vertices[tri[1]], &cc = tree.vertices[tri[2]];
      if (tree.convex) {
        const float side = glm::dot(lc - a, glm::cross(b - a, cc - a));
        if (s.mirrored ? side < 0.f : side > 0.f) inside = false;
      }
      if (!near) continue;
      // Distance is measured in the world: under an uneven scale the sphere would be an ellipsoid
      // in the mesh's space, and r would mean nothing there.
      const Vector3 wa = Vector3(s.toWorld * Vector4(a, 1.f));
      const Vector3 wb = Vector3(s.toWorld * Vector4(b, 1.f));
      const Vector3 wc = Vector3(s.toWorld * Vector4(cc, 1.f));
      const Vector3 q = ClosestOnTriangle(c, wa, wb, wc);
      if (glm::dot(q - c, q - c) <= r * r) return true;
    }
  }
  return inside;
}

// Bounds the hull points grown by hullRadius, so the points, hullCount and hullRadius must be set
// before the call.
void SetBoundsFromHull(QueryShape& s) {
  s.lo = Vector3(kInf);
  s.hi = Vector3(-kInf);
  for (int i = 0; i < s.hullCount; ++i) {
    s.lo = glm::min(s.lo, s.hull[i] - s.hullRadius);
    s.hi = glm::max(s.hi, s.hull[i] + s.hullRadius);
  }
  // Without points the bounds would stay reversed infinities; they collapse to the world's origin
  // instead.
  if (s.hullCount == 0) s.lo = s.hi = Vector3(0.f);
}

}  // namespace

void MeshTree::Build(const std::vector<Vector3>& verts, const std::vector<int>& tris, bool isConvex) {
  vertices = verts;
  triangles.clear();
  nodes.clear();
  convex = isConvex;
  std::vector<BuildTri> build;
  build.reserve(tris.size() / 3);
  // One or two leftover indices at the end do not make a triangle and are ignored.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const int a = tris[i], b = tris[i + 1], c = tris[i + 2];
    const int n = static_cast<int>(verts.size());
    // Triangles naming a vertex outside the list are left out, which lets the tree walks index
    // vertices without checking.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    BuildTri t;
    t.lo = glm::min(glm::min(verts[a], verts[b]), verts[c]);
    t.hi = glm::max(glm::max(verts[a], verts[b]), verts[c]);
    t.centre = (verts[a] + verts[b] + verts[c]) / 3.f;
    t.a = static_cast<uint32_t>(a);
    t.b = static_cast<uint32_t>(b);
    t.c = static_cast<uint32_t>(c);
    build.push_back(t);
  }
  // With no usable triangle nodes stays empty; the queries test for that before they read the
  // root.
  if (build.empty()) return;
  BuildNode(*this, build, 0, static_cast<int>(build.size()));
}

void MakeBox(QueryShape& s, const Vector3& center, const Quaternion& rotation, const Vector3& half) {
  s.kind = ShapeKind::Box;
  s.center = center;
  s.axes = glm::mat3_cast(rotation);
  // The slab test and the clamp in SphereOverlaps need -half <= half, so a negative size, as from
  // a mirroring scale, loses its sign.
  s.half = glm::abs(half);
  // A shape may be filled again with another kind, so the mesh it held is let go.
  s.mesh.reset();
  s.hullCount = 8;
  s.hullRadius = 0.f;
  for (int i = 0; i < 8; ++i)
    s.hull[i] = center + s.axes * Vector3(i & 1 ? s.half.x : -s.half.x, i & 2 ? s.half.y : -s.half.y,
                                          i & 4 ? s.half.z : -s.half.z);
  // The absolute axes weighted by the half extents give the tightest world box: half extents (2,
  // 1, 1) turned 90 degrees about z give (1, 2, 1).
  const glm::mat3 a(glm::abs(s.axes[0]), glm::abs(s.axes[1]), glm::abs(s.axes[2]));
  const Vector3 e = a * s.half;
  s.lo = center - e;
  s.hi = center + e;
}

void MakeSphere(QueryShape& s, const Vector3& center, float radius) {
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = std::fabs(radius);
  s.mesh.reset();
  // A sphere is one hull point grown by hullRadius and a capsule two, while a box uses its eight
  // corners with no radius.
  s.hull[0] = center;
  s.hullCount = 1;
  s.hullRadius = s.radius;
  SetBoundsFromHull(s);
}

void MakeCapsule(QueryShape& s, const Vector3& p0, const Vector3& p1, float radius) {
  s.kind = ShapeKind::Capsule;
  s.p0 = p0;
  s.p1 = p1;
  s.center = (p0 + p1) * 0.5f;
  s.radius = std::fabs(radius);
  s.mesh.reset();
  s.hull[0] = p0;
  s.hull[1] = p1;
  s.hullCount = 2;
  s.hullRadius = s.radius;
  SetBoundsFromHull(s);
}

void MakeMesh(QueryShape& s, std::shared_ptr<const MeshTree> mesh, const Matrix4& toWorld) {
  s.kind = ShapeKind::Mesh;
  s.mesh = std::move(mesh);
  s.toWorld = toWorld;
  // The inverse exists only while the matrix flattens no axis, so a scale of 0 is not allowed
  // here.
  s.toLocal = glm::inverse(toWorld);
  s.normalToWorld = glm::transpose(glm::inverse(glm::mat3(toWorld)));
  // The determinant is negative for an odd number of mirrored axes: scale (-1, 1, 1) mirrors,
  // while (-1, -1, 1) is only a half turn.
  s.mirrored = glm::determinant(glm::mat3(toWorld)) < 0.f;
  s.hullRadius = 0.f;
  s.hullCount = 0;
  if (s.mesh && !s.mesh->empty()) {
    // The corners of the root's box stand in for the mesh, so the hull and the bounds can be
    // larger than the mesh itself.
    const auto& root = s.mesh->nodes.front();
    s.hullCount = 8;
    for (int i = 0; i < 8; ++i) {
      const Vector3 corner(i & 1 ? root.hi.x : root.lo.x, i & 2 ? root.hi.y : root.lo.y, i & 4 ? root.hi.z : root.lo.z);
      s.hull[i] = Vector3(toWorld * Vector4(corner, 1.f));
    }
  }
  SetBoundsFromHull(s);
  s.center = (s.lo + s.hi) * 0.5f;
}

// Prepares for a single ray; with several rays from one origin, preparing once and calling the
// other overload saves repeating that work.
bool RayShape(const QueryShape& s, const Vector3& o, const Vector3& d, float& t, Vector3& normal) {
  RayOrigin r;
  PrepareRays(r, s, o);
  return RayShape(r, d, t, normal);
}

void PrepareRays(RayOrigin& r, const QueryShape& s, const Vector3& o) {
  r.shape = &s;
  r.o = o;
  r.inside = RayStartsInside(s, o);
  switch (s.kind) {
    case ShapeKind::Box:
      // The axes come from a rotation, so the transpose is the inverse.
      r.toBox = glm::transpose(s.axes);
      r.local = r.toBox * (o - s.center);
      // Compared exactly, because RayBoxHit skips the rotation on the strength of it; a nearly
      // unturned box must still be turned.
      r.axisAligned = s.axes == glm::mat3(1.f);
      for (int k = 0; k < 3; ++k) {
        r.slabLo[k] = -s.half[k] - r.local[k];
        r.slabHi[k] = s.half[k] - r.local[k];
      }
      break;
    case ShapeKind::Sphere:
      r.m0 = o - s.center;
      r.c0 = glm::dot(r.m0, r.m0) - s.radius * s.radius;
      break;
    case ShapeKind::Capsule: {
      const float rad = s.radius;
      const Vector3 ba = s.p1 - s.p0;
      r.baba = glm::dot(ba, ba);
      r.oa = o - s.p0;
      r.baoa = glm::dot(ba, r.oa);
      const float oaoa = glm::dot(r.oa, r.oa);
      // The constant term of the side's quadratic, multiplied through by baba like the terms in
      // RayCapsuleHit, which spares a division by the segment's length.
      r.c = r.baba * oaoa - r.baoa * r.baoa - rad * rad * r.baba;
      r.m0 = o - s.p0;
      r.c0 = glm::dot(r.m0, r.m0) - rad * rad;
      r.m1 = o - s.p1;
      r.c1 = glm::dot(r.m1, r.m1) - rad * rad;
      break;
    }
    case ShapeKind::Mesh:
      r.local = Vector3(s.toLocal * Vector4(o, 1.f));
      break;
  }
}

namespace {

// Where the ray enters the shape, and what the normal there needs besides (a box's face, a mesh's triangle); the
// normal is worked out only for the hit that wins.
template <ShapeKind K>
bool HitKind(const RayOrigin& r, const Vector3& d, float& t, int& part) {
  // Only boxes and meshes write part; for spheres and capsules it keeps the caller's 0.
  const QueryShape& s = *r.shape;
  if constexpr (K == ShapeKind::Box) {
    return RayBoxHit(r, d, t, part);
  } else if constexpr (K == ShapeKind::Sphere) {
    return RaySphere(r.m0, r.c0, d, t);
  } else if constexpr (K == ShapeKind::Capsule) {
    return RayCapsuleHit(r, d, t);
  } else {
    return s.mesh && RayMeshHit(r, d, t, part);
  }
}

template <ShapeKind K>
bool RayKind(const RayOrigin& r, const Vector3& d, float& t, Vector3& normal) {
  int part = 0;
  if (!HitKind<K>(r, d, t, part)) return false;
  normal = HitNormal(*r.shape, r.o, d, t, part);
  return true;
}

// On equal distance the lower seq wins, so the result does not hang on the order in which shapes
// are tried: at the same t, seq 3 replaces seq 5 but not the reverse.
bool Beats(float t, uint32_t seq, float bestT, uint32_t bestSeq) { return t < bestT || (t == bestT && seq < bestSeq); }

// Tests one shape against rays first to last, both included. The best arrays hold one entry per
// ray and carry over from shape to shape, so bestT and bestSeq must be set before the first call.
template <ShapeKind K>
void RaysKind(const RayOrigin& r, const Vector3* d, int first, int last, float maxT, float nearDistance, uint32_t seq,
              int slot, float* bestT, uint32_t* bestSeq, int* bestSlot, int* bestPart) {
  for (int i = first; i <= last; ++i) {
    // The shape is skipped for a ray whose best hit is already closer than nearDistance. Equality
    // is still tested, since seq may decide a tie. A zero direction hits nothing.
    if (nearDistance > bestT[i] || d[i] == Vector3(0.f)) continue;
    float t;
    int part = 0;
    if (HitKind<K>(r, d[i], t, part) && t <= maxT && Beats(t, seq, bestT[i], bestSeq[i])) {
      bestT[i] = t;
      bestSeq[i] = seq;
      bestSlot[i] = slot;
      bestPart[i] = part;
    }
  }
}

}  // namespace

// part must come from a hit on the same shape. Round shapes ignore it and work from the hit point
// o + d * t.
Vector3 HitNormal(const QueryShape& s, const Vector3& o, const Vector3& d, float t, int part) {
  switch (s.kind) {
    case ShapeKind::Box:
      return BoxNormal(s, part);
    case ShapeKind::Sphere:
      return Normalized(o + d * t - s.center);
    case ShapeKind::Capsule:
      return CapsuleNormal(s, o, d, t);
    case ShapeKind::Mesh:
      return MeshNormal(s, d, part);
  }
  return Vector3(0.f);
}

bool RayShape(const RayOrigin& r, const Vector3& d, float& t, Vector3& normal) {
  // A shape that holds the origin is passed through and not reported as a hit at distance 0.
  if (r.inside) return false;
  switch (r.shape->kind) {
    case ShapeKind::Box:
      return RayKind<ShapeKind::Box>(r, d, t, normal);
    case ShapeKind::Sphere:
      return RayKind<ShapeKind::Sphere>(r, d, t, normal);
    case ShapeKind::Capsule:
      return RayKind<ShapeKind::Capsule>(r, d, t, normal);
    case ShapeKind::Mesh:
      return RayKind<ShapeKind::Mesh>(r, d, t, normal);
  }
  return false;
}

void RaysShape(const RayOrigin& r, const Vector3* d, int first, int last, float maxT, float nearDistance, uint32_t seq,
               int slot, float* bestT, uint32_t* bestSeq, int* bestSlot, int* bestPart) {
  if (r.inside) return;
  // Choosing the kind once, outside the loop, lets the whole run of rays go through code made for
  // that kind.
  switch (r.shape->kind) {
    case ShapeKind::Box:
      return RaysKind<ShapeKind::Box>(r, d, first, last, maxT, nearDistance, seq, slot, bestT, bestSeq, bestSlot,
                                      bestPart);
    case ShapeKind::Sphere:
      return RaysKind<ShapeKind::Sphere>(r, d, first, last, maxT, nearDistance, seq, slot, bestT, bestSeq, bestSlot,
                                         bestPart);
    case ShapeKind::Capsule:
      return RaysKind<ShapeKind::Capsule>(r, d, first, last, maxT, nearDistance, seq, slot, bestT, bestSeq, bestSlot,
                                          bestPart);
    case ShapeKind::Mesh:
      return RaysKind<ShapeKind::Mesh>(r, d, first, last, maxT, nearDistance, seq, slot, bestT, bestSeq, bestSlot,
                                       bestPart);
  }
}

// One test for single rays and fans alike, so a fan drops a shape exactly when each of its rays would.
bool RayStartsInside(const QueryShape& s, const Vector3& o) {
  // The comparisons are strict, so an origin exactly on a surface does not count as inside and the
  // shape can still be hit.
  switch (s.kind) {
    case ShapeKind::Box: {
      const glm::mat3 inv = glm::transpose(s.axes);
      return InsideBox(inv * (o - s.center), s.half);
    }
    case ShapeKind::Sphere: {
      const Vector3 m = o - s.center;
      return glm::dot(m, m) < s.radius * s.radius;
    }
    case ShapeKind::Capsule: {
      const Vector3 q = ClosestOnSegment(o, s.p0, s.p1);
      return glm::dot(o - q, o - q) < s.radius * s.radius;
    }
    case ShapeKind::Mesh:
      // A mesh is treated as a surface without an inside; which faces a ray can meet is left to
      // the determinant test in RayMeshHit.
      return false;
  }
  return false;
}

bool SphereOverlaps(const QueryShape& s, const Vector3& c, float r) {
  switch (s.kind) {
    case ShapeKind::Box: {
      const Vector3 l = glm::transpose(s.axes) * (c - s.center);
      // Clamping gives the box's nearest point. A centre within the box is its own nearest point,
      // so the distance is 0 and it overlaps.
      const Vector3 q = glm::clamp(l, -s.half, s.half);
      return glm::dot(l - q, l - q) <= r * r;
    }
    case ShapeKind::Sphere: {
      const float rr = r + s.radius;
      return glm::dot(c - s.center, c - s.center) <= rr * rr;
    }
    case ShapeKind::Capsule: {
      const Vector3 q = ClosestOnSegment(c, s.p0, s.p1);
      const float rr = r + s.radius;
      return glm::dot(c - q, c - q) <= rr * rr;
    }
    case ShapeKind::Mesh:
      return s.mesh && SphereMesh(s, c, r);
  }
  return false;
}

float BoxDistance(const Vector3& lo, const Vector3& hi, const Vector3& p) {
  // A point within the box clamps to itself, giving a distance of 0.
  const Vector3 q = glm::clamp(p, lo, hi);
  return glm::length(p - q);
}

// Tells only whether the ray meets the box between 0 and tmax, with no face or distance, and
// accepts a box that holds the origin.
bool RayBox(const Vector3& lo, const Vector3& hi, const Vector3& o, const Vector3& invD, float tmax) {
  float tmin = 0.f;
  for (int k = 0; k < 3; ++k) {
    float t1 = (lo[k] - o[k]) * invD[k];
    float t2 = (hi[k] - o[k]) * invD[k];
    // A zero direction component makes invD infinite, and infinity times 0 is NaN when the origin
    // lies exactly on one of the slab's planes. Strictly between the planes the two values are
    // opposite infinities and set no limit.
    if (std::isnan(t1) || std::isnan(t2)) {
      // Parallel to this slab: inside it or never.
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  return true;
}

Vector3 QueryDirection(const Vector3& d) {
  const float len2 = glm::dot(d, d);
  // The negated test also catches NaN. A squared length that overflows ends here too: a vector of
  // length 1e20 squares to 1e40, beyond a float's range, and gives the zero direction.
  if (!(len2 > 0.f) || !std::isfinite(len2)) return Vector3(0.f);
  return d * (1.f / std::sqrt(len2));
}

void QueryDirections(const Vector3* in, Vector3* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = QueryDirection(in[i]);
}

// The sums of glm's rotation (uv = cross(q.xyz, f), uuv = cross(q.xyz, uv), f + (uv * w + uuv) * 2) and of
// QueryDirection, one float at a time, without branches and a whole block at once, so that the vector unit runs them.
#if defined(__GNUC__) && defined(__x86_64__)
// Where the machine has them, eight floats at a time: the same operations, so the same bits.
__attribute__((target_clones("avx2", "default")))
#endif
void TurnDirections(const float* turns, int stride, int n, const Vector3& forward, Vector3* directions, Vector3* unit) {
  // turns holds separate runs of x, y, z and w, which begin stride floats apart.
  const float *qx = turns, *qy = turns + stride, *qz = turns + 2 * stride, *qw = turns + 3 * stride;
  const float fx = forward.x, fy = forward.y, fz = forward.z;
  // Whole blocks are read even when n ends inside one, so each run must be readable up to the next
  // multiple of kTurnBlock.
  for (int start = 0; start < n; start += kTurnBlock) {
    float dx[kTurnBlock], dy[kTurnBlock], dz[kTurnBlock], ux[kTurnBlock], uy[kTurnBlock], uz[kTurnBlock];
    for (int j = 0; j < kTurnBlock; ++j) {
      const int i = start + j;
      const float x = qx[i], y = qy[i], z = qz[i], w = qw[i];
      const float uvx = y * fz - fy * z, uvy = z * fx - fz * x, uvz = x * fy - fx * y;
      const float uuvx = y * uvz - uvy * z, uuvy = z * uvx - uvz * x, uuvz = x * uvy - uvx * y;
      const float ax = fx + (uvx * w + uuvx) * 2.f, ay = fy + (uvy * w + uuvy) * 2.f, az = fz + (uvz * w + uuvz) * 2.f;
      dx[j] = ax;
      dy[j] = ay;
      dz[j] = az;
      const float len2 = ax * ax + ay * ay + az * az;
      const float scale = 1.f / std::sqrt(len2);
      // Zero for a length that is zero or not finite: a mask rather than a branch.
      const uint32_t keep = 0u - static_cast<uint32_t>((len2 > 0.f) & (len2 <= std::numeric_limits<float>::max()));
      ux[j] = std::bit_cast<float>(std::bit_cast<uint32_t>(ax * scale) & keep);
      uy[j] = std::bit_cast<float>(std::bit_cast<uint32_t>(ay * scale) & keep);
      uz[j] = std::bit_cast<float>(std::bit_cast<uint32_t>(az * scale) & keep);
    }
    // Only the first n results are copied out, so the surplus of the last block never reaches the
    // caller's arrays.
    for (int j = 0; j < kTurnBlock && start + j < n; ++j) {
      directions[start + j] = Vector3(dx[j], dy[j], dz[j]);
      unit[start + j] = Vector3(ux[j], uy[j], uz[j]);
    }
  }
}

}  // namespace platform::detail
