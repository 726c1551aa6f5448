#pragma once
// A touch joystick on a pan gesture: the knob follows the finger from where it went down, up to MAX_DISTANCE
// reference pixels from the background's centre, and every move is announced as a direction of length at most
// 1, flat (onMove) and on the ground plane (onMoveV3).

#include "game/base/QVBehaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/PanGesture.h"

namespace platform {
class Image;
}

namespace Qorvin {

class UiJoystick : public QVBehaviour {
 public:
  enum class e_Action { BEGAN, EXECUTING, ENDED };

  // Knob travel on the 1248 x 2688 reference screen, scaled by the screen's height.
  static constexpr float MAX_DISTANCE = 200.f;

  platform::Ref<platform::Image> background;
  platform::Ref<platform::Image> knob;

  platform::Event<e_Action, platform::Vector2> onMove;
  // The direction as (x, 0, y).
  platform::Event<e_Action, platform::Vector3> onMoveV3;

  const platform::Vector2& direction() const { return _direction; }

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void OnPan(platform::PanGesture::Phase phase);
  void PlaceKnob(const platform::Vector2& offset);

  platform::Ref<platform::PanGesture> _pan;
  platform::Vector2 _direction{0.f};
};

}  // namespace Qorvin
