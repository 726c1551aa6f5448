#pragma once
// A path through control points, authored in templates ({"type": "SplinePath", "points": [[0,0,0], [4,0,2]]}).
// Points are in the object's local space, so the path moves with its object; every query answers in world space.
// A smooth path is a curve through every control point; with "smooth": false it is the straight polyline.
// Distances are measured along the path from its first point.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace platform {

// How a distance beyond either end of the path is read.
enum class EndOfPathInstruction {
  Loop,     // wraps around: length + 1 is 1
  Reverse,  // goes back and forth: length + 1 is length - 1
  Stop,     // stays at the end it ran past
};

class SplinePath : public Component {
 public:
  void Fields(FieldVisitor& v) override;  // "points", "closed", "smooth", "spacing"

  const std::vector<Vector3>& points() const { return _points; }
  void SetPoints(std::vector<Vector3> localPoints);
  // A closed path joins its last point back to its first.
  bool closed() const { return _closed; }
  void SetClosed(bool closed);
  bool smooth() const { return _smooth; }
  void SetSmooth(bool smooth);

  // Length along the path in world units.
  float length() const;
  Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // Unit direction of the path (toward growing distance) at the point the distance is read as.
  Vector3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // The same at a fraction of the length (0 first point, 1 last).
  Vector3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // The distance along the path of the path's point nearest to worldPoint.
  float GetClosestDistanceAlongPath(const Vector3& worldPoint) const;
  Vector3 GetClosestPointOnPath(const Vector3& worldPoint) const;
  // The distance a reading under `end` turns into, in [0, length].
  float MapDistance(float distance, EndOfPathInstruction end) const;

  // The evenly spaced vertices the path is drawn and measured with, in world space (closed paths repeat the
  // first vertex at the end).
  const std::vector<Vector3>& vertices() const;

  // Raised after the control points or the shape options changed.
  Event<> onPathChanged;

 private:
  void Rebuild() const;
  void EnsureWorld() const;
  void Changed();
  // Index of the segment holding distance d (already mapped) and the fraction along it.
  int Segment(float d, float& fraction) const;

  std::vector<Vector3> _points;
  bool _closed = false;
  bool _smooth = true;
  float _spacing = 0.1f;  // world units between drawn vertices, before the object's scale

  mutable bool _dirty = true;
  mutable std::vector<Vector3> _local;  // sampled vertices, local space
  mutable std::vector<Vector3> _world;
  mutable std::vector<float> _cumulative;  // world distance at each vertex
  mutable uint64_t _worldVersion = ~0ull;
};

}  // namespace platform
