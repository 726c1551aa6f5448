#pragma once
// Debug drawing for the selected object, the way editors draw gizmos: components that implement GizmoDrawer draw
// lines and spheres while their object (or an ancestor) is selected. Recorded once a frame in the render phase,
// headless too; the window front end draws the lists when asked.

#include <vector>

#include "platform/engine/Math.h"

namespace platform {

class GameObject;

class GizmoDrawer {
 public:
  virtual ~GizmoDrawer() = default;
  // Draws with Gizmos::... while this component's object is selected (the colour starts white each time).
  virtual void OnDrawGizmosSelected() {}
};

class Gizmos {
 public:
  struct Line {
    Vector3 from, to;
    Color color;
  };
  struct Sphere {
    Vector3 center;
    float radius;
    Color color;
    bool wire;
  };

  static void SetColor(const Color& color);
  static Color color();
  static void DrawLine(const Vector3& from, const Vector3& to);
  static void DrawSphere(const Vector3& center, float radius);
  static void DrawWireSphere(const Vector3& center, float radius);

  // The selected object (null for none).
  static void Select(GameObject* object);
  static GameObject* selection();

  // What the selection drew this frame.
  static const std::vector<Line>& lines();
  static const std::vector<Sphere>& spheres();
  // Clears the lists and asks the selection to draw again (run by the fx runtime every frame).
  static void Collect();
};

}  // namespace platform
