/*
 * Converts points between world, viewport and screen, and builds the drawing matrices, from the
 * transform, the lens fields and the current screen size. Nothing is cached, so a change to any of
 * these shows in the next call. Point conversions use a camera space with +z ahead, while the view
 * matrix flips z for OpenGL. Enabled cameras add themselves to the CameraRig, whose list the
 * static lookups search.
 */
#include "platform/camera/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/CameraRig.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Screen.h"

namespace platform {

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const {
  // The floor of 1 avoids dividing by zero when the screen has no height.
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
  // Maps [0, 1] to [-1, 1] with the centre at 0, so 0.75 becomes 0.5.
  const float nx = viewportPoint.x * 2.f - 1.f, ny = viewportPoint.y * 2.f - 1.f;
  const Transform& t = transform();
  const Quaternion rot = t.rotation();
  if (orthographic) {
    // Orthographic rays are all parallel; the viewport point shifts only where they start.
    const Vector3 local(nx * orthographicSize * aspect(), ny * orthographicSize, nearClipPlane);
    return Ray(t.position() + rot * local, rot * Vec3::forward);
  }
  // The half-height of the view at distance 1, about 0.577 for 60 degrees; the aspect ratio widens
  // it for x.
  const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // Once normalized, dir.z is the cosine of the angle off the view axis. Dividing the near
  // distance by it below lengthens slanted rays just enough to reach the near plane.
  const Vector3 dir = Normalized(Vector3(nx * tanHalf * aspect(), ny * tanHalf, 1.f));
  const Vector3 worldDir = rot * dir;
  // Starts on the near plane, as drawn.
  return Ray(t.position() + worldDir * (nearClipPlane / dir.z), worldDir);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  return ViewportPointToRay(
      {screenPoint.x / static_cast<float>(pixelWidth()), screenPoint.y / static_cast<float>(pixelHeight()), 0.f});
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
  const Transform& t = transform();
  // Undoes position and rotation only, so the object's scale has no effect and z stays in world
  // units.
  const Vector3 local = glm::inverse(t.rotation()) * (worldPoint - t.position());
  if (orthographic)
    return {local.x / (orthographicSize * aspect()) * 0.5f + 0.5f, local.y / orthographicSize * 0.5f + 0.5f, local.z};
  const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // A point level with the camera would divide by zero below, so it reports the centre at depth 0.
  if (local.z == 0.f) return {0.5f, 0.5f, 0.f};
  // Behind the camera the negative z mirrors x and y, so callers must check the sign of z before
  // using them.
  return {local.x / (local.z * tanHalf * aspect()) * 0.5f + 0.5f, local.y / (local.z * tanHalf) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  const Vector3 v = WorldToViewportPoint(worldPoint);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
  const float nx = screenPoint.x / static_cast<float>(pixelWidth()) * 2.f - 1.f;
  const float ny = screenPoint.y / static_cast<float>(pixelHeight()) * 2.f - 1.f;
  const Transform& t = transform();
  Vector3 local;
  if (orthographic) {
    local = {nx * orthographicSize * aspect(), ny * orthographicSize, screenPoint.z};
  } else {
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The view widens with distance, so x and y scale with z; at z = 0 every screen point gives
    // the camera's own position.
    local = {nx * tanHalf * aspect() * screenPoint.z, ny * tanHalf * screenPoint.z, screenPoint.z};
  }
  return t.position() + t.rotation() * local;
}

Matrix4 Camera::viewMatrix() const {
  // World to camera space, then z flipped so the camera looks down -z as OpenGL expects.
  const Transform& t = transform();
  // Built without the object's scale, which would otherwise distort the view.
  const Matrix4 pose = glm::translate(Matrix4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(Matrix4(1.f), Vector3(1.f, 1.f, -1.f)) * glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Camera* Camera::main() {
  CameraRig* rig = CameraRig::Find();
  if (!rig) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : rig->cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    // A tagged camera wins at once, even over an untagged one earlier in the list.
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (CameraRig* rig = CameraRig::Find())
    for (Camera* c : rig->cameras())
      if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

void Camera::OnEnable() { CameraRig::Get().Add(*this); }

void Camera::OnDisable() {
  // Find gives null without an engine or a rig, so a camera disabled during teardown simply has
  // nothing to leave.
  if (CameraRig* rig = CameraRig::Find()) rig->Remove(*this);
}

void Camera::Fields(FieldVisitor& v) {
  v("fieldOfView", fieldOfView);
  v("nearClipPlane", nearClipPlane);
  v("farClipPlane", farClipPlane);
  v("orthographic", orthographic);
  v("orthographicSize", orthographicSize);
  v("backgroundColor", backgroundColor);
}

}  // namespace platform
