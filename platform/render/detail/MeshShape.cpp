#include "platform/render/detail/MeshShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

namespace platform::detail {

bool ClosedOutwards(const MeshView& mesh) {
  // Positions a millionth of the mesh's size apart are one (a seam where sin(2 pi) is not quite 0): at worst two
  // that round apart leave the mesh open, and open meshes are drawn whole.
  Vector3 lo(INFINITY), hi(-INFINITY);
  for (size_t i = 0; i < mesh.vertexCount; ++i) {
    lo = glm::min(lo, mesh.positions[i]);
    hi = glm::max(hi, mesh.positions[i]);
  }
  const Vector3 size = hi - lo;
  const float extent = std::max({size.x, size.y, size.z});
  if (!(extent > 0.f) || !std::isfinite(extent)) return false;
  const double quantum = 1e-6 * extent;
  std::map<std::array<int64_t, 3>, uint32_t> welded;
  std::vector<uint32_t> id(mesh.vertexCount);
  for (size_t i = 0; i < mesh.vertexCount; ++i) {
    const Vector3 p = mesh.positions[i] - lo;
    const std::array<int64_t, 3> cell{std::llround(p.x / quantum), std::llround(p.y / quantum),
                                      std::llround(p.z / quantum)};
    id[i] = welded.emplace(cell, static_cast<uint32_t>(welded.size())).first->second;
  }
  std::unordered_map<uint64_t, int> edges;  // directed edge between welded positions: how often it is walked
  double volume = 0;
  for (size_t i = 0; i + 2 < mesh.indexCount; i += 3) {
    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a >= mesh.vertexCount || b >= mesh.vertexCount || c >= mesh.vertexCount) return false;
    const uint32_t t[3] = {id[a], id[b], id[c]};
    if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0]) continue;  // a point or a line covers nothing
    for (int k = 0; k < 3; ++k) ++edges[uint64_t{t[k]} << 32 | t[(k + 1) % 3]];
    volume += glm::dot(glm::dvec3(mesh.positions[a]),
                       glm::cross(glm::dvec3(mesh.positions[b]), glm::dvec3(mesh.positions[c])));
  }
  if (edges.empty()) return false;
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find(edge << 32 | edge >> 32);
    if (back == edges.end() || back->second != count) return false;
  }
  return volume > 0;
}

std::vector<uint32_t> FanOutline(const MeshView& mesh, uint32_t& apex) {
  std::vector<uint32_t> outline;
  if (mesh.indexCount < 6 || mesh.indexCount % 3 != 0) return outline;
  apex = mesh.indices[0];
  outline.push_back(mesh.indices[1]);
  for (size_t i = 0; i < mesh.indexCount; i += 3) {
    const uint32_t* t = mesh.indices + i;
    if (t[0] != apex || t[1] != outline.back() || t[2] >= mesh.vertexCount || t[1] >= mesh.vertexCount) return {};
    outline.push_back(t[2]);
  }
  // Flat only: left out, a point of a bent fan would take its share of the shading and the depth with it.
  const Vector3 o = mesh.positions[apex];
  glm::dvec3 normal(0.0);
  float extent = 0.f;
  for (size_t k = 0; k + 1 < outline.size(); ++k)
    normal += glm::cross(glm::dvec3(mesh.positions[outline[k]] - o), glm::dvec3(mesh.positions[outline[k + 1]] - o));
  for (uint32_t i : outline) extent = std::max(extent, glm::length(mesh.positions[i] - o));
  if (glm::length(normal) <= 0.0) return {};
  normal = glm::normalize(normal);
  for (uint32_t i : outline)
    if (std::fabs(glm::dot(glm::dvec3(mesh.positions[i] - o), normal)) > 1e-4 * extent) return {};
  return outline;
}

std::vector<uint32_t> ThinnedFan(uint32_t apex, const std::vector<uint32_t>& outline,
                                 const std::vector<Vector2>& screen, float tolerance) {
  std::vector<uint32_t> out;
  if (screen.size() != outline.size()) return out;
  size_t from = 0;
  while (from + 1 < outline.size()) {
    // From the kept point, the directions a segment may take so that every point it passes stays within the
    // tolerance of it (each point allows the angles within asin(tolerance / distance) of its own), and how far
    // it must reach to pass them all: one look per point, however long the run.
    const Vector2 a = screen[from];
    const Vector2 base = screen[from + 1] - a;
    const auto angle = [&](const Vector2& v) { return std::atan2(base.x * v.y - base.y * v.x, glm::dot(base, v)); };
    float lo = -Mathf::PI, hi = Mathf::PI, reach = 0.f;
    size_t to = from + 1;
    for (; to + 1 < outline.size(); ++to) {
      const Vector2 passed = screen[to] - a;
      const float d = glm::length(passed);
      if (d > tolerance) {
        const float theta = angle(passed), spread = std::asin(tolerance / d);
        lo = std::max(lo, theta - spread);
        hi = std::min(hi, theta + spread);
        reach = std::max(reach, d);
      }
      const Vector2 next = screen[to + 1] - a;
      const float theta = angle(next);
      if (!(theta >= lo && theta <= hi && glm::length(next) >= reach)) break;
    }
    out.insert(out.end(), {apex, outline[from], outline[to]});
    from = to;
  }
  return out;
}

}  // namespace platform::detail
