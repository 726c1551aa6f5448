#pragma once
// A polyline drawn with a width and colours from start to end (a guard's patrol path on the floor).

#include <vector>

#include "platform/fx/Renderer.h"

namespace platform {

class LineRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(_positions.size()); }
  // Grows with copies of the origin, or drops points from the end.
  void SetPositionCount(int count);
  // Out-of-range indices log an error and change nothing (read as the origin).
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& positions);
  const std::vector<Vector3>& positions() const { return _positions; }
  // The points in world space (as drawn).
  std::vector<Vector3> WorldPositions() const;

  // Points are world positions unless false, then local to the object.
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1.f;
  float endWidth = 1.f;
  Color startColor = Color::white();
  Color endColor = Color::white();

  Bounds bounds() const override;
  void Fields(FieldVisitor& v) override;

 private:
  std::vector<Vector3> _positions;
};

}  // namespace platform
