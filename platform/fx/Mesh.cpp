/*
 * Generates the built-in shapes and keeps mesh data consistent. BuildPrimitive assembles plain
 * vectors with the helpers before it, then passes them through the same public setters that other
 * code uses. Those setters uphold one rule, that no triangle refers to a vertex that does not
 * exist, and _verticesUsed caches what SetVertices needs to check it. Accepted changes raise the
 * version, so an id and version pair identifies one state of one mesh.
 */
#include "platform/fx/Mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"

namespace platform {
namespace {

// Starts at 1, so 0 is not handed out at first; atomic, so meshes constructed on different threads
// still get different ids.
std::atomic<uint64_t> gNextMeshId{1};

// Adds a face centred on c, with u and w as half edges. The face gets four vertices of its own, so
// neighbouring cube faces share none and RecalculateNormals leaves their edges sharp.
void AddQuad(std::vector<Vector3>& v, std::vector<Vector2>& uv, std::vector<int>& t, const Vector3& c, const Vector3& u,
             const Vector3& w) {
  // cross(u, w) is the face's outward direction.
  const int base = static_cast<int>(v.size());
  v.push_back(c - u - w);
  v.push_back(c + u - w);
  v.push_back(c + u + w);
  v.push_back(c - u + w);
  uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Convex primitives are built as grids; every face is then turned to face away from the centre.
void FaceOutwards(const std::vector<Vector3>& v, std::vector<int>& t) {
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
    // Compares the face normal with the direction from the origin to the triangle's middle, so the
    // shape must surround the origin. Swapping two indices reverses the winding without moving a
    // vertex.
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.f) < 0.f) std::swap(t[i + 1], t[i + 2]);
  }
}

// A surface of revolution about y: rings of (radius, height) from bottom to top.
void Revolve(const std::vector<Vector2>& profile, int segments, std::vector<Vector3>& v, std::vector<Vector2>& uv,
             std::vector<int>& t) {
  const int rings = static_cast<int>(profile.size());
  const int base = static_cast<int>(v.size());
  for (int r = 0; r < rings; ++r) {
    // Runs one step past the last segment: the seam column repeats the first position but has u =
    // 1 instead of 0, so the texture does not run backwards across the last strip. 24 segments
    // give 25 vertices per ring.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      v.push_back({profile[r].x * std::sin(a), profile[r].y, profile[r].x * std::cos(a)});
      uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                    static_cast<float>(r) / static_cast<float>(rings - 1)});
    }
  }
  const int stride = segments + 1;
  // A ring of radius 0 is a single point: its quads fold to triangles rather than to faces of no area.
  auto pole = [&](int r) { return std::fabs(profile[r].x) < 1e-6f; };
  for (int r = 0; r + 1 < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // Corners of one grid cell: i0 and i1 on ring r, i2 and i3 above them. With base 0, stride
      // 25, r = 1 and s = 0 they are 25, 26, 50 and 51.
      const int i0 = base + r * stride + s, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      // pole() uses a tolerance because the sine of PI in float is not exactly 0 at the top of a
      // sphere.
      if (pole(r)) {
        t.insert(t.end(), {i0, i2, i3});
      } else if (pole(r + 1)) {
        t.insert(t.end(), {i0, i2, i1});
      } else {
        t.insert(t.end(), {i0, i2, i1});
        t.insert(t.end(), {i1, i2, i3});
      }
    }
  }
}

// Drops vertices no triangle uses (the spare seam vertex of a pole).
void DropUnused(std::vector<Vector3>& v, std::vector<Vector2>& uv, std::vector<int>& t) {
  std::vector<int> remap(v.size(), -1);
  std::vector<Vector3> keptV;
  std::vector<Vector2> keptUv;
  for (int& index : t) {
    // Vertices are renumbered in order of first use: indices 5, 7, 6, 5 become 0, 1, 2, 0.
    // Position and texture coordinate move together, so v and uv must have equal length on entry.
    if (remap[index] < 0) {
      remap[index] = static_cast<int>(keptV.size());
      keptV.push_back(v[index]);
      keptUv.push_back(uv[index]);
    }
    index = remap[index];
  }
  v = std::move(keptV);
  uv = std::move(keptUv);
}

// Adds a fan around a centre vertex. Its rim vertices are separate from those of the cylinder's
// side, which keeps the cap's edge sharp. Both caps come out facing up, and FaceOutwards later
// turns the lower one.
void Disc(float y, float radius, int segments, std::vector<Vector3>& v, std::vector<Vector2>& uv, std::vector<int>& t) {
  const int centre = static_cast<int>(v.size());
  v.push_back({0, y, 0});
  uv.push_back({0.5f, 0.5f});
  for (int s = 0; s < segments; ++s) {
    const float a = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
    v.push_back({radius * std::sin(a), y, radius * std::cos(a)});
    uv.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  // The modulo closes the fan: with 24 segments, the last triangle joins rim vertices 23 and 0.
  for (int s = 0; s < segments; ++s) t.insert(t.end(), {centre, centre + 1 + s, centre + 1 + (s + 1) % segments});
}

void BuildPrimitive(PrimitiveType type, Mesh& mesh) {
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<int> t;
  constexpr int kSegments = 24;
  switch (type) {
    case PrimitiveType::Cube: {
      const float h = 0.5f;
      AddQuad(v, uv, t, {h, 0, 0}, {0, h, 0}, {0, 0, h});
      AddQuad(v, uv, t, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
      AddQuad(v, uv, t, {0, h, 0}, {0, 0, h}, {h, 0, 0});
      AddQuad(v, uv, t, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
      AddQuad(v, uv, t, {0, 0, h}, {h, 0, 0}, {0, h, 0});
      AddQuad(v, uv, t, {0, 0, -h}, {0, h, 0}, {h, 0, 0});
      break;
    }
    case PrimitiveType::Sphere: {
      std::vector<Vector2> profile;
      constexpr int kRings = 16;
      for (int r = 0; r <= kRings; ++r) {
        const float a = Mathf::PI * static_cast<float>(r) / kRings;
        // Half a circle from the bottom pole to the top one: r = 0 gives radius 0 at y = -0.5, r =
        // 8 gives radius 0.5 at y = 0.
        profile.push_back({0.5f * std::sin(a), -0.5f * std::cos(a)});
      }
      Revolve(profile, kSegments, v, uv, t);
      FaceOutwards(v, t);
      break;
    }
    case PrimitiveType::Capsule: {
      std::vector<Vector2> profile;
      constexpr int kCap = 8;
      for (int r = 0; r <= kCap; ++r) {
        const float a = 0.5f * Mathf::PI * static_cast<float>(r) / kCap;
        profile.push_back({0.5f * std::sin(a), -0.5f - 0.5f * std::cos(a)});
      }
      // The lower cap ends at radius 0.5, y = -0.5 and this one starts at radius 0.5, y = 0.5.
      // Revolve joins those two rings into the straight side, for a total height of 2.
      for (int r = 0; r <= kCap; ++r) {
        const float a = 0.5f * Mathf::PI * static_cast<float>(r) / kCap;
        profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
      }
      Revolve(profile, kSegments, v, uv, t);
      FaceOutwards(v, t);
      break;
    }
    case PrimitiveType::Cylinder: {
      Revolve({{0.5f, -1.f}, {0.5f, 1.f}}, kSegments, v, uv, t);
      Disc(1.f, 0.5f, kSegments, v, uv, t);
      Disc(-1.f, 0.5f, kSegments, v, uv, t);
      FaceOutwards(v, t);
      break;
    }
    case PrimitiveType::Plane: {
      constexpr int kCells = 10;
      for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
          v.push_back({5.f - static_cast<float>(x), 0.f, 5.f - static_cast<float>(z)});
          uv.push_back({static_cast<float>(x) / kCells, static_cast<float>(z) / kCells});
        }
      for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
          // Each row holds 11 vertices, one more than its cells: z = 1, x = 2 gives 13, 14, 24 and
          // 25.
          const int i0 = z * (kCells + 1) + x, i1 = i0 + 1, i2 = i0 + kCells + 1, i3 = i2 + 1;
          t.insert(t.end(), {i0, i2, i1, i1, i2, i3});
        }
      // Face up.
      for (size_t i = 0; i < t.size(); i += 3) {
        // FaceOutwards cannot decide here: the plane passes through the origin, so its dot product
        // would be 0 for either winding.
        const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        if (glm::cross(b - a, c - a).y < 0.f) std::swap(t[i + 1], t[i + 2]);
      }
      break;
    }
    case PrimitiveType::Quad: {
      // In the xy plane, facing -z (towards a camera looking along +z).
      v = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
      uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
      t = {0, 3, 1, 3, 0, 2};
      break;
    }
  }
  DropUnused(v, uv, t);
  // Vertices go first because SetTriangles checks its indices against them; normals go last
  // because they need both. SetTriangles also computes the bounds.
  mesh.SetVertices(v);
  mesh.SetTriangles(t);
  mesh.SetUV(uv);
  mesh.RecalculateNormals();
}

}  // namespace

bool PrimitiveFromName(std::string_view name, PrimitiveType& type) {
  static const std::array<std::pair<std::string_view, PrimitiveType>, 6> kNames = {{
      {"Sphere", PrimitiveType::Sphere},
      {"Capsule", PrimitiveType::Capsule},
      {"Cylinder", PrimitiveType::Cylinder},
      {"Cube", PrimitiveType::Cube},
      {"Plane", PrimitiveType::Plane},
      {"Quad", PrimitiveType::Quad},
  }};
  // The match is exact and case-sensitive; type is left untouched when nothing matches.
  for (const auto& [n, t] : kNames)
    if (n == name) {
      type = t;
      return true;
    }
  return false;
}

Mesh::Mesh() : _id(gNextMeshId++) {}

// The version is not copied: it starts again at 1, under the new id.
Mesh::Mesh(const Mesh& other)
    : ScriptableAsset(other),
      _vertices(other._vertices),
      _triangles(other._triangles),
      _verticesUsed(other._verticesUsed),
      _uv(other._uv),
      _normals(other._normals),
      _bounds(other._bounds),
      _id(gNextMeshId++) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  _vertices = other._vertices;
  _triangles = other._triangles;
  _verticesUsed = other._verticesUsed;
  _uv = other._uv;
  _normals = other._normals;
  _bounds = other._bounds;
  // Keeps this mesh's own id and raises its own version instead of taking the other's, so a user
  // that remembers both sees the new contents.
  Changed();
  return *this;
}

void Mesh::Clear() {
  _vertices.clear();
  _triangles.clear();
  _verticesUsed = 0;
  _uv.clear();
  _normals.clear();
  _bounds = Bounds();
  Changed();
}

void Mesh::TrianglesChanged() {
  _verticesUsed = 0;
  // Triangles 0, 2, 1 give 3, the smallest vertex count that SetVertices will accept; no triangles
  // give 0.
  for (int index : _triangles) _verticesUsed = std::max(_verticesUsed, index + 1);
}

// To shrink a mesh below what its triangles use, call Clear or set smaller triangles first.
// Normals and bounds stay as they were until recalculated or, for the bounds, until the next
// SetTriangles.
void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
  if (_verticesUsed > static_cast<int>(vertices.size())) {
    Log::Error(
        "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the "
        "triangles array.");
    return;
  }
  _vertices = vertices;
  Changed();
}

void Mesh::SetTriangles(const std::vector<int>& triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
    return;
  }
  // All indices are checked before anything is stored, so a refused call leaves the mesh as it
  // was.
  for (int index : triangles)
    if (index < 0 || index >= static_cast<int>(_vertices.size())) {
      Log::Error("Failed setting triangles. Some indices are referencing out of bounds vertices.");
      return;
    }
  _triangles = triangles;
  TrianglesChanged();
  RecalculateBounds();
  Changed();
}

void Mesh::SetUV(const std::vector<Vector2>& uv) {
  _uv = uv;
  Changed();
}

void Mesh::SetNormals(const std::vector<Vector3>& normals) {
  _normals = normals;
  Changed();
}

void Mesh::RecalculateNormals() {
  _normals.assign(_vertices.size(), Vector3(0.f));
  for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
    const int a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
    // Left unnormalized on purpose of weighting: its length is twice the triangle's area, so a
    // triangle with legs 2 and 1 counts twice as much as one with legs 1 and 1.
    const Vector3 n = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
    _normals[a] += n;
    _normals[b] += n;
    _normals[c] += n;
  }
  for (auto& n : _normals) n = Normalized(n);
  Changed();
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _bounds = Bounds();
  } else {
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const auto& p : _vertices) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    _bounds.SetMinMax(lo, hi);
  }
  Changed();
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  static std::array<std::shared_ptr<Mesh>, 6> cache;
  // The enum value is the index, so the array size must grow with PrimitiveType.
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) {
    slot = std::make_shared<Mesh>();
    BuildPrimitive(type, *slot);
  }
  return slot;
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) { return std::make_shared<Mesh>(*Primitive(type)); }

void Mesh::Fields(FieldVisitor& v) {
  v("vertices", _vertices);
  v("triangles", _triangles);
  v("uv", _uv);
  v("normals", _normals);
  // The visitor fills the members directly, bypassing the setters, so their checks and derived
  // values are made up for below. Writing needs none of this.
  if (!v.reading()) return;
  bool valid = _triangles.size() % 3 == 0;
  for (int index : _triangles) valid = valid && index >= 0 && index < static_cast<int>(_vertices.size());
  if (!valid) {
    Log::Error("Mesh asset: the triangles do not fit the vertices, so it has no faces");
    // The vertices are kept; only the faces go.
    _triangles.clear();
  }
  TrianglesChanged();
  // Authored normals survive if there is one per vertex; otherwise they are computed from the
  // faces.
  if (_normals.size() != _vertices.size()) RecalculateNormals();
  // Also raises the version, even when the normals were kept.
  RecalculateBounds();
}

}  // namespace platform
