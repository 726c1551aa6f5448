/*
 * Stores the points of a polyline and converts them to world space on request. Drawing positions
 * and bounds both come from WorldPositions, so they agree on whether the points are local or
 * already in world space.
 */
#include "platform/fx/LineRenderer.h"

#include <string>

#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the line.
  _positions.resize(static_cast<size_t>(std::max(0, count)), Vec3::zero);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition index out of bounds: " + std::to_string(index));
    return;
  }
  _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3::zero;
  return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { _positions = positions; }

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return _positions;
  std::vector<Vector3> out;
  out.reserve(_positions.size());
  const Matrix4 m = transform().localToWorldMatrix();
  // w = 1 makes the matrix apply the object's translation as well as its rotation and scale.
  for (const auto& p : _positions) out.emplace_back(m * Vector4(p, 1.f));
  return out;
}

Bounds LineRenderer::bounds() const {
  const auto points = WorldPositions();
  if (points.empty()) return Renderer::bounds();
  // Starts at the first point, since a default box would pull in the origin: x values 4 and 6 give
  // centre 5, not 3.
  Bounds b(points.front(), Vec3::zero);
  for (const auto& p : points) b.Encapsulate(p);
  return b;
}

void LineRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("positions", _positions);
  v("useWorldSpace", useWorldSpace);
  v("loop", loop);
  v("startWidth", startWidth);
  v("endWidth", endWidth);
  v("startColor", startColor);
  v("endColor", endColor);
}

}  // namespace platform
