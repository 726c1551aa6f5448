#pragma once
// A gear-lever control: tapping a gear's button slides the lever there and announces the gear.
// Children: "ILever" (the lever), "IKmh" (the speed panel), "TKmh" (the speed text) and "GPositions", whose
// buttons are named by their gear number.

#include "game/base/QVBehaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {
class GameObject;
class TextBase;
class Transform;
}  // namespace platform

namespace Qorvin {

class UiGear : public QVBehaviour {
 public:
  // Seconds of each leg of the lever's move.
  static constexpr float SPEED = 0.1f;

  // The chosen gear, as soon as its button is tapped.
  platform::Event<int> onChange;

  platform::Ref<platform::GameObject> iLever;
  platform::Ref<platform::GameObject> iKmh;
  platform::Ref<platform::TextBase> tKmh;
  platform::Ref<platform::GameObject> gPositions;

  int gear() const { return _gear; }
  // Shows the speed as a whole number.
  void SetKmh(int kmh);
  // The lever back where it was laid out, no gear chosen.
  void Reset();

  void Awake() override;

 private:
  void MoveTo(int gear, const platform::Transform& position);

  platform::Vector3 _rest{0.f};
  int _gear = 0;
};

}  // namespace Qorvin
