#include "game/screens/ShinyButton.h"

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace Qorvin {

void ShinyButton::Fields(platform::FieldVisitor& v) {
  v("duration", duration);
  v("endValue", endValue);
  v("delay", delay);
}

void ShinyButton::Awake() {
  QVBehaviour::Awake();
  // A rect not laid out yet still sits at its parent's origin.
  if (auto* rect = GetComponent<platform::RectTransform>()) rect->ForceUpdateRectTransforms();
  _initialPosition = transform().localPosition();
  gameObject().SetActive(false);
  Sweep();
}

void ShinyButton::Sweep() {
  // In the button's own space: the canvas scales it to the screen, after the shine started and again whenever the
  // window is resized, and the sweep must stay on the button.
  transform().SetLocalPosition(_initialPosition);
  platform::Ref<ShinyButton> self(this);
  platform::Tweens::LocalMoveX(transform(), _initialPosition.x + endValue, duration)
      .SetEase(platform::Ease::Linear)
      .SetDelay(delay)
      .OnStart([self] {
        if (self) self->gameObject().SetActive(true);
      })
      .OnComplete([self] {
        if (!self) return;
        self->gameObject().SetActive(false);
        self->Sweep();
      });
}

}  // namespace Qorvin
