/*
 * Sweeps a camera head back and forth and reacts to the player crossing its trigger volume. Awake
 * stores the head's rest rotation and the renderer's colour, then starts the sweep, which keeps
 * going because the end of each return turn calls RotateCamera again. Independently of the sweep,
 * the trigger callbacks filter out everything but the player and pass on to SetAlert, which
 * recolours the renderer and sets off the traps.
 */
#include "game/level/SecurityCamera.h"

#include "game/level/EntranceTrap.h"
#include "game/player/Player.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/fx/Material.h"
#include "platform/fx/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace Qorvin {

void SecurityCamera::Fields(platform::FieldVisitor& v) {
  v("securityCamera", securityCamera);
  v("angleRotationY", angleRotationY);
  v("rotationDuration", rotationDuration);
  v("waitTime", waitTime);
  v("dontRotate", dontRotate);
  v("entranceTrap", entranceTrap);
  v("trapsToActivate", trapsToActivate);
  v("_alertColor", _alertColor);
}

void SecurityCamera::Awake() {
  QVBehaviour::Awake();
  // Both the outbound target and the return turn are built from this rotation, so it has to be
  // read before RotateCamera starts moving the head.
  if (securityCamera) _initialRotation = securityCamera->transform().rotation();
  _renderer = GetComponent<platform::Renderer>();
  // Kept so that SetAlert can undo the alert colour when the player leaves.
  if (_renderer) _initialColor = _renderer->material()->color;
  if (!dontRotate) RotateCamera();
}

void SecurityCamera::RotateCamera() {
  if (!securityCamera) return;
  // A sweep of no length at all must not spin round inside one frame: the next one waits for the next frame.
  const int64_t frame = platform::Time::frameCount();
  if (frame == _sweepFrame) {
    InvokeCallback(0.f, [this] { RotateCamera(); });
    return;
  }
  // Only a sweep that really starts records its frame and raises the count; a call put off to the
  // next frame changes neither.
  _sweepFrame = frame;
  ++_sweeps;
  platform::Transform& head = securityCamera->transform();
  const platform::Vector3 euler = platform::Quat::ToEuler(_initialRotation);
  // Pitch and roll stay as at rest while the yaw is replaced, not added to: a head resting at yaw
  // 30 with angleRotationY 90 turns 60 degrees to 90, then back to 30.
  const platform::Vector3 target(euler.x, angleRotationY, euler.z);
  platform::Tweens::Rotate(head, target, rotationDuration)
      .SetDelay(waitTime)
      .SetEase(platform::Ease::Linear)
      .SetLink(*this)
      .OnComplete([this] {
        // The head may have been destroyed during the outbound turn; the chain then ends here.
        if (!securityCamera) return;
        platform::Tweens::Rotate(securityCamera->transform(), _initialRotation, rotationDuration)
            .SetDelay(waitTime)
            .SetEase(platform::Ease::Linear)
            .SetLink(*this)
            .OnComplete([this] { RotateCamera(); });
      });
}

// The tag alone is not enough: the object that owns the collider must also carry the Player
// component itself.
bool SecurityCamera::IsPlayer(const platform::Collider& other) {
  const platform::GameObject& object = other.gameObject();
  return object.CompareTag("Player") && object.GetComponent<Player>() != nullptr;
}

void SecurityCamera::OnTriggerEnter(platform::Collider& other) {
  if (IsPlayer(other)) SetAlert(true);
}

void SecurityCamera::OnTriggerExit(platform::Collider& other) {
  if (IsPlayer(other)) SetAlert(false);
}

void SecurityCamera::SetAlert(bool isAlerted) {
  if (_renderer) _renderer->material()->color = isAlerted ? _alertColor : _initialColor;
  // Leaving restores the colour and nothing else; traps set off on entry are not reversed here.
  if (!isAlerted) return;
  // The entrance trap takes precedence: when it is set, trapsToActivate is ignored.
  if (entranceTrap) {
    entranceTrap->OpenTrap();
    return;
  }
  for (const auto& trap : trapsToActivate)
    if (trap) trap->SetActive(true);
}

}  // namespace Qorvin
