/*
 * Samples control points into a chain of short straight segments and answers distance queries by
 * lookup along it. Two caches are filled on demand: Rebuild makes the local vertices when _dirty
 * is set, and EnsureWorld makes the world vertices and running distances when the transform's
 * version differs. Queries start from EnsureWorld, so even const calls may write the caches. A
 * distance is first mapped into the path's range, then Segment turns it into a segment index and a
 * fraction to blend by.
 */
#include "platform/spline/SplinePath.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace platform {
namespace {

// Centripetal Catmull-Rom through p1 (u = 0) and p2 (u = 1): it neither loops nor overshoots where control
// points bunch up, which matters for patrol paths drawn on the floor.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
  // Repeated control points would give a knot interval of 0 and divide by it below.
  auto knot = [](const Vector3& a, const Vector3& b) { return std::max(std::sqrt(glm::length(b - a)), 1e-4f); };
  // Each knot interval is the square root of the distance between its points: 4 units apart gives
  // 2, 9 apart gives 3.
  const float t0 = 0.f;
  const float t1 = t0 + knot(p0, p1);
  const float t2 = t1 + knot(p1, p2);
  const float t3 = t2 + knot(p2, p3);
  const float t = t1 + (t2 - t1) * u;
  // Three rounds of linear blending narrow four points to one. At u = 0, t equals t1, so a1, a2
  // and b1 all come to p1 and the curve starts exactly there.
  const Vector3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
  const Vector3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
  const Vector3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
  const Vector3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
  const Vector3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
  return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
}

}  // namespace

void SplinePath::Fields(FieldVisitor& v) {
  v("points", _points);
  v("closed", _closed);
  v("smooth", _smooth);
  v("spacing", _spacing);
  // Loading marks the samples stale but does not raise onPathChanged, unlike the setters.
  if (v.reading()) _dirty = true;
}

void SplinePath::SetPoints(std::vector<Vector3> localPoints) {
  _points = std::move(localPoints);
  Changed();
}

void SplinePath::SetClosed(bool closed) {
  _closed = closed;
  Changed();
}

void SplinePath::SetSmooth(bool smooth) {
  _smooth = smooth;
  Changed();
}

void SplinePath::Changed() {
  // Marked before the event, so a listener that queries the path already sees the new shape.
  _dirty = true;
  onPathChanged.Invoke();
}

void SplinePath::Rebuild() const {
  _dirty = false;
  // Forces EnsureWorld to redo the world vertices even if the object has not moved.
  _worldVersion = ~0ull;
  _local.clear();
  const int n = static_cast<int>(_points.size());
  if (n == 0) return;
  _local.push_back(_points[0]);
  if (n == 1) return;
  // Two points cannot enclose anything, so such a path stays open even when marked closed.
  const bool closed = _closed && n > 2;
  const int segments = closed ? n : n - 1;
  // Neighbours beyond the ends: with 4 points a closed path reads index -1 as point 3, while an
  // open one starting at x = 0 and 4 reads it as x = -4.
  auto at = [&](int i) -> Vector3 {
    if (closed) return _points[static_cast<size_t>(((i % n) + n) % n)];
    // Open ends continue straight, so the curve leaves its first and last points along their segment.
    if (i < 0) return _points[0] * 2.f - _points[1];
    if (i >= n) return _points[static_cast<size_t>(n - 1)] * 2.f - _points[static_cast<size_t>(n - 2)];
    return _points[static_cast<size_t>(i)];
  };
  // Samples about spacing apart; a spacing of 0 or a very long segment must not run to millions of vertices.
  const float spacing = std::max(_spacing, 0.001f);
  // Each segment adds only the vertices after its start, which is already stored; a closed path's
  // last segment thereby adds the first point again.
  for (int s = 0; s < segments; ++s) {
    const Vector3 a = at(s), b = at(s + 1);
    if (!_smooth || n == 2) {
      _local.push_back(b);
      continue;
    }
    // Steps follow the straight distance between the control points: 2 units at spacing 0.5 gives
    // 4 steps, while 100 units at 0.1 stops at 512.
    const int steps = std::clamp(static_cast<int>(std::ceil(glm::length(b - a) / spacing)), 1, 512);
    for (int k = 1; k <= steps; ++k)
      _local.push_back(CatmullRom(at(s - 1), a, b, at(s + 2), static_cast<float>(k) / static_cast<float>(steps)));
  }
}

void SplinePath::EnsureWorld() const {
  // Must precede the version test, because Rebuild resets the version that test reads.
  if (_dirty) Rebuild();
  const Transform& t = transform();
  if (_worldVersion == t.version()) return;
  _worldVersion = t.version();
  _world.clear();
  _cumulative.clear();
  float total = 0.f;
  for (size_t i = 0; i < _local.size(); ++i) {
    _world.push_back(t.TransformPoint(_local[i]));
    // Measured after the transform, so the object's scale counts: local points 3 apart at scale 2
    // add 6.
    if (i > 0) total += glm::length(_world[i] - _world[i - 1]);
    _cumulative.push_back(total);
  }
}

float SplinePath::length() const {
  EnsureWorld();
  return _cumulative.empty() ? 0.f : _cumulative.back();
}

const std::vector<Vector3>& SplinePath::vertices() const {
  EnsureWorld();
  return _world;
}

float SplinePath::MapDistance(float distance, EndOfPathInstruction end) const {
  const float len = length();
  if (len <= 0.f || !std::isfinite(distance)) return 0.f;
  switch (end) {
    case EndOfPathInstruction::Loop: {
      float d = std::fmod(distance, len);
      // fmod keeps the sign: on a length of 10, -3 becomes 7.
      if (d < 0.f) d += len;
      // Adding the length to a tiny negative remainder can round up to the length itself, which
      // reads as 0 here, just as a distance of exactly the length does.
      return d >= len ? 0.f : d;
    }
    case EndOfPathInstruction::Reverse: {
      // One trip there and back is the period: on a length of 10, 13 reads as 7, and -3 becomes 17
      // and reads as 3.
      float d = std::fmod(distance, 2.f * len);
      if (d < 0.f) d += 2.f * len;
      return d > len ? 2.f * len - d : d;
    }
    case EndOfPathInstruction::Stop:
      return std::clamp(distance, 0.f, len);
  }
  return 0.f;
}

int SplinePath::Segment(float d, float& fraction) const {
  // The last vertex whose distance is at or before d, kept inside the last segment.
  auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), d);
  int i = static_cast<int>(it - _cumulative.begin()) - 1;
  // Needs at least two vertices, which callers check first. With distances 0, 4, 10, a d of 7
  // gives segment 1 and fraction 0.5; a d of 10 is pulled back to segment 1 with fraction 1.
  i = std::clamp(i, 0, static_cast<int>(_cumulative.size()) - 2);
  const float span = _cumulative[static_cast<size_t>(i + 1)] - _cumulative[static_cast<size_t>(i)];
  fraction = span > 0.f ? std::clamp((d - _cumulative[static_cast<size_t>(i)]) / span, 0.f, 1.f) : 0.f;
  return i;
}

Vector3 SplinePath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  EnsureWorld();
  if (_world.empty()) return transform().position();
  if (_world.size() == 1) return _world[0];
  float f = 0.f;
  const int i = Segment(MapDistance(distance, end), f);
  return _world[static_cast<size_t>(i)] + (_world[static_cast<size_t>(i + 1)] - _world[static_cast<size_t>(i)]) * f;
}

Vector3 SplinePath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
  EnsureWorld();
  if (_world.size() < 2) return transform().forward();
  float f = 0.f;
  const int i = Segment(MapDistance(distance, end), f);
  // A segment of no length (repeated control points) borrows the direction of the nearest one that has some.
  const int count = static_cast<int>(_world.size()) - 1;
  for (int step = 0; step < count; ++step) {
    // Looks outward from i, trying the later segment before the earlier one at each step; if none
    // is long enough, the object's forward is used.
    for (int j : {i + step, i - step}) {
      if (j < 0 || j >= count) continue;
      const Vector3 d = _world[static_cast<size_t>(j + 1)] - _world[static_cast<size_t>(j)];
      if (glm::length(d) > 1e-6f) return glm::normalize(d);
    }
  }
  return transform().forward();
}

Vector3 SplinePath::GetPointAtTime(float t, EndOfPathInstruction end) const {
  // A t outside 0 to 1 becomes a distance off the path, which end then resolves.
  return GetPointAtDistance(t * length(), end);
}

float SplinePath::GetClosestDistanceAlongPath(const Vector3& worldPoint) const {
  EnsureWorld();
  if (_world.size() < 2) return 0.f;
  float best = -1.f, bestDistance = 0.f;
  for (size_t i = 0; i + 1 < _world.size(); ++i) {
    const Vector3 a = _world[i], ab = _world[i + 1] - a;
    const float len2 = glm::dot(ab, ab);
    // Projects the point onto the segment and clamps to its ends; a segment of no length counts as
    // its start point.
    const float u = len2 > 0.f ? std::clamp(glm::dot(worldPoint - a, ab) / len2, 0.f, 1.f) : 0.f;
    const Vector3 p = a + ab * u;
    const float d2 = glm::dot(worldPoint - p, worldPoint - p);
    // A negative best means nothing measured yet; on equal distances the earlier segment wins.
    if (best < 0.f || d2 < best) {
      best = d2;
      bestDistance = _cumulative[i] + (_cumulative[i + 1] - _cumulative[i]) * u;
    }
  }
  return bestDistance;
}

Vector3 SplinePath::GetClosestPointOnPath(const Vector3& worldPoint) const {
  // Stop keeps a nearest point at the far end in place; Loop would read the full length as 0 and
  // return the first point.
  return GetPointAtDistance(GetClosestDistanceAlongPath(worldPoint), EndOfPathInstruction::Stop);
}

}  // namespace platform
