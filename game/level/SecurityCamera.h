#pragma once
// A ceiling camera whose head sweeps between two headings. The player entering its cone turns the cone red and
// opens its entrance trap (or, without one, switches its listed traps on).

#include <cstdint>
#include <vector>

#include "game/base/QVBehaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {
class Collider;
class GameObject;
class Renderer;
}  // namespace platform

namespace Qorvin {

class EntranceTrap;

class SecurityCamera : public QVBehaviour {
 public:
  platform::Ref<platform::GameObject> securityCamera;
  // World yaw, degrees, the head turns to before turning back.
  float angleRotationY = 0.f;
  float rotationDuration = 0.f;
  float waitTime = 0.f;
  bool dontRotate = false;
  platform::Ref<EntranceTrap> entranceTrap;
  std::vector<platform::Ref<platform::GameObject>> trapsToActivate;

  // One sweep out and back; chains itself forever.
  void RotateCamera();
  void SetAlert(bool isAlerted);

  // Sweeps begun so far.
  int sweeps() const { return _sweeps; }
  const platform::Color& alertColor() const { return _alertColor; }
  const platform::Color& initialColor() const { return _initialColor; }

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static bool IsPlayer(const platform::Collider& other);

  platform::Quaternion _initialRotation{1.f, 0.f, 0.f, 0.f};
  platform::Ref<platform::Renderer> _renderer;
  platform::Color _initialColor = platform::Color::white();
  platform::Color _alertColor{0.9056604f, 0.0982556f, 0.1028433f, 0.3137255f};
  int _sweeps = 0;
  int64_t _sweepFrame = -1;
};

}  // namespace Qorvin
