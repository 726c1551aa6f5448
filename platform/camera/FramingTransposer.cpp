#include "platform/camera/FramingTransposer.h"

#include <cmath>

#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Screen.h"

namespace platform {
namespace {

// The part of a gap closed in dt when 99% of it closes in dampTime.
float Damp(float gap, float dampTime, float dt) {
  if (dampTime <= 0.f) return gap;
  if (dt <= 0.f) return 0.f;
  constexpr float kLogNegligible = 4.60517019f;  // -ln(0.01)
  return gap * (1.f - std::exp(-kLogNegligible * dt / dampTime));
}

}  // namespace

Vector3 FramingTransposer::DesiredPosition(const VirtualCamera& camera) const {
  const Transform* target = camera.follow();
  const Transform& self = transform();
  if (!target) return self.position();
  const Quaternion rot = self.rotation();
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
  const float halfHeight = cameraDistance * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
  // The target sits at this point of the camera's space.
  const Vector3 local((screenX - 0.5f) * 2.f * halfHeight * aspect, (screenY - 0.5f) * 2.f * halfHeight,
                      cameraDistance);
  return target->position() + trackedObjectOffset - rot * local;
}

void FramingTransposer::Track(VirtualCamera& camera, float dt) {
  if (!camera.follow()) return;
  Transform& self = transform();
  const Vector3 desired = DesiredPosition(camera);
  if (!_tracking) {
    _tracking = true;
    self.SetPosition(desired);
    return;
  }
  const Quaternion rot = self.rotation();
  const Vector3 gap = glm::inverse(rot) * (desired - self.position());
  const Vector3 step(Damp(gap.x, xDamping, dt), Damp(gap.y, yDamping, dt), Damp(gap.z, zDamping, dt));
  if (step != Vector3(0.f)) self.SetPosition(self.position() + rot * step);
}

void FramingTransposer::Fields(FieldVisitor& v) {
  v("xDamping", xDamping);
  v("yDamping", yDamping);
  v("zDamping", zDamping);
  v("trackedObjectOffset", trackedObjectOffset);
  v("cameraDistance", cameraDistance);
  v("screenX", screenX);
  v("screenY", screenY);
}

}  // namespace platform
