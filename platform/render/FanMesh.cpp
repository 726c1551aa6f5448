/*
 * Builds a flat fan of triangles round the object's origin, and builds it again when the heading
 * or a shape field differs from what the last Rebuild recorded.
 */
#include "platform/render/FanMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/fx/MeshFilter.h"

namespace platform {

void FanMesh::Fields(FieldVisitor& v) {
  v("radius", radius);
  v("angle", angle);
  v("segments", segments);
  v("sweep", sweep);
  v("sweepSpeed", sweepSpeed);
}

void FanMesh::Awake() { Rebuild(); }

void FanMesh::Update() {
  // With sweep 30 and sweepSpeed 0.25 the heading is 30 after one second and back at 0 after two.
  // Setting sweep to 0 leaves the fan at its last heading.
  if (sweep != 0.f) _heading = sweep * std::sin(Time::time() * sweepSpeed * 2.f * Mathf::PI);
  if (_heading != _builtHeading || radius != _builtRadius || angle != _builtAngle || segments != _builtSegments)
    Rebuild();
}

void FanMesh::Rebuild() {
  auto* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject().AddComponent<MeshFilter>();
  const int n = std::clamp(segments, 1, 512);
  std::vector<Vector3> vertices{Vec3::zero};
  std::vector<int> triangles;
  for (int i = 0; i <= n; ++i) {
    // An angle of 60 with two segments puts outline points at -30, 0 and 30 degrees from the
    // heading. Vertex 0 is the apex, so outline point i is vertex i + 1.
    const float a = (_heading - angle * 0.5f + angle * static_cast<float>(i) / static_cast<float>(n)) * Mathf::Deg2Rad;
    vertices.emplace_back(std::sin(a) * radius, 0.f, std::cos(a) * radius);
    // Wound so the face points up (+y).
    if (i > 0) triangles.insert(triangles.end(), {0, i, i + 1});
  }
  Mesh& mesh = filter->mesh();
  mesh.Clear();
  mesh.SetVertices(vertices);
  mesh.SetTriangles(triangles);
  mesh.RecalculateNormals();
  _builtHeading = _heading;
  _builtRadius = radius;
  _builtAngle = angle;
  // Recorded unclamped, as Update compares it; the clamped count would make an out-of-range value
  // rebuild every frame.
  _builtSegments = segments;
}

}  // namespace platform
