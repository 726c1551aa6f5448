/*
 * Runs a door plate that undoes itself after a set number of seconds. Activation does the base
 * plate's work and then starts a countdown, shown on the label if there is one and otherwise a
 * plain delayed callback. Both routes end in OnDeactivate, which toggles the door, releases the
 * plate and later restores the label.
 */
#include "game/level/TimerDoorActivator.h"

#include <string>

#include "game/level/DoorBehaviour.h"
#include "platform/engine/Fields.h"
#include "platform/tween/TweenUi.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace Qorvin {

void TimerDoorActivator::Fields(platform::FieldVisitor& v) {
  DoorActivator::Fields(v);
  v("timeBeforeDeactivation", timeBeforeDeactivation);
  v("tTimer", tTimer);
}

void TimerDoorActivator::Awake() {
  DoorActivator::Awake();
  if (!tTimer) return;
  // Remembered before any countdown tints the label, so that OnDeactivate can bring it back.
  _initialColor = tTimer->color();
  tTimer->SetText(std::to_string(timeBeforeDeactivation));
}

void TimerDoorActivator::OnActivate() {
  DoorActivator::OnActivate();
  StartTimer();
}

void TimerDoorActivator::StartTimer() {
  // The callbacks run seconds later, so they hold a Ref and test it instead of relying on this
  // still existing.
  platform::Ref<TimerDoorActivator> self(this);
  if (!tTimer) {
    // No label to count on: the plate still pops up after its time.
    InvokeCallback(static_cast<float>(timeBeforeDeactivation), [self] {
      if (self) self->OnDeactivate();
    });
    return;
  }
  platform::Tweens::ColorTo(*tTimer, kCountingColor, 0.2f);
  // Start value and duration are the same number, so with linear easing the label drops by one a
  // second: 5 runs from 5 to 0 in 5 seconds.
  platform::Tweens::Counter(*tTimer, timeBeforeDeactivation, 0, static_cast<float>(timeBeforeDeactivation), true)
      .SetEase(platform::Ease::Linear)
      .SetLink(*this)
      .OnComplete([self] {
        if (self) self->OnDeactivate();
      });
}

void TimerDoorActivator::OnDeactivate() {
  // Cleared by hand because OpenDoor below acts on the door, while this flag belongs to the plate.
  isOpen = false;
  if (door) door->OpenDoor();  // a toggle: this closes the door the plate opened
  SetPressed(false);
  platform::Ref<TimerDoorActivator> self(this);
  // The finished count stays on the label for one second before the colour and the full time
  // return.
  InvokeCallback(1.f, [self] {
    if (!self || !self->tTimer) return;
    platform::Tweens::ColorTo(*self->tTimer, self->_initialColor, 0.2f);
    self->tTimer->SetText(std::to_string(self->timeBeforeDeactivation));
  });
}

}  // namespace Qorvin
