/*
 * Turns the pan gesture's running total into a knob position and a direction. Awake finds or adds
 * the gesture and subscribes OnPan, which clamps the drag, stores the direction, places the knob
 * and then fires onMove before onMoveV3. The direction is stored first, so listeners that call
 * direction() read the value being announced.
 */
#include "game/toolbox/UiJoystick.h"

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace Qorvin {

void UiJoystick::Awake() {
  QVBehaviour::Awake();
  platform::PanGesture* pan = GetComponent<platform::PanGesture>();
  if (!pan) pan = gameObject().AddComponent<platform::PanGesture>();
  _pan = pan;
  if (!pan) return;
  pan->onPan.AddListener(
      this, [this](platform::PanGesture::Phase phase, platform::Vector2, platform::Vector2) { OnPan(phase); });
}

void UiJoystick::Fields(platform::FieldVisitor& v) {
  v("background", background);
  v("knob", knob);
}

void UiJoystick::OnPan(platform::PanGesture::Phase phase) {
  using Phase = platform::PanGesture::Phase;
  const e_Action action = phase == Phase::Began   ? e_Action::BEGAN
                          : phase == Phase::Ended ? e_Action::ENDED
                                                  : e_Action::EXECUTING;
  platform::Vector2 offset{0.f};
  const float reach = MAX_DISTANCE * ScreenScaleH();
  // When the pan ends the offset stays zero, so the knob returns to the centre and listeners get a
  // zero direction.
  if (action != e_Action::ENDED && _pan) {
    offset = _pan->totalDelta();
    const float length = glm::length(offset);
    // With a reach of 100 pixels, a drag of (120, 160) is 200 long and shrinks to (60, 80); the
    // direction is then (0.6, 0.8).
    if (length > reach) offset *= reach / length;
  }
  _direction = offset / reach;
  PlaceKnob(offset);
  onMove.Invoke(action, _direction);
  onMoveV3.Invoke(action, platform::Vector3(_direction.x, 0.f, _direction.y));
}

void UiJoystick::PlaceKnob(const platform::Vector2& offset) {
  if (!knob) return;
  // Screen-space canvas positions are screen pixels, so the offset adds straight onto the centre.
  const platform::Transform* centre = background ? &background->transform() : knob->transform().parent();
  const platform::Vector3 origin = centre ? centre->position() : platform::Vec3::zero;
  knob->transform().SetPosition(origin + platform::Vector3(offset, 0.f));
}

}  // namespace Qorvin
