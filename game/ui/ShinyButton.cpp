/*
 * Repeats one tween by having its completion callback call Sweep again. The object is hidden
 * during the delay and shown while it moves; the loop ends once the component is gone.
 */
#include "game/ui/ShinyButton.h"

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace Qorvin {

void ShinyButton::Fields(platform::FieldVisitor& v) {
  v("duration", duration);
  v("endValue", endValue);
  v("delay", delay);
}

void ShinyButton::Awake() {
  QVBehaviour::Awake();
  _initialPosition = transform().position();
  gameObject().SetActive(false);
  Sweep();
}

void ShinyButton::Sweep() {
  // Back to the start before each pass: from x = 10 with endValue 300 each sweep ends at 310, then
  // begins at 10 again.
  transform().SetPosition(_initialPosition);
  platform::Ref<ShinyButton> self(this);
  platform::Tweens::MoveX(transform(), _initialPosition.x + endValue, duration)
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
