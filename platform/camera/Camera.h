#pragma once
// The rendering camera: looks along its object's +z with +y up. Screen points are in pixels from the bottom-left
// corner of the screen (platform::Screen), viewport points from (0, 0) there to (1, 1) at the top right.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/Ray.h"

namespace platform {

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view's height in world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // A ray from the near plane through the screen point, of unlimited length (z of the point is ignored).
  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  Ray ViewportPointToRay(const Vector3& viewportPoint) const;
  // x and y in pixels; z is the distance in front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
  Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
  // The point at distance z in front of the camera under the screen point.
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;

  // For drawing: a right-handed view (looking down -z) and the matching OpenGL projection.
  Matrix4 viewMatrix() const;
  Matrix4 projectionMatrix() const;

  // The enabled camera on an active object tagged "MainCamera", else the first enabled one; null without any.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace platform
