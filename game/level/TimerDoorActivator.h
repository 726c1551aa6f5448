#pragma once
// The timed plate: a pressure plate with a countdown label; when the count reaches 0 the plate pops up and
// toggles its door back.

#include "game/level/DoorActivator.h"
#include "platform/engine/Math.h"

namespace platform {
class TextBase;
}

namespace Qorvin {

class TimerDoorActivator : public DoorActivator {
 public:
  static constexpr platform::Color kCountingColor{1.f, 0.2874913f, 0.2028302f, 1.f};

  int timeBeforeDeactivation = 0;
  platform::Ref<platform::TextBase> tTimer;

  void OnActivate() override;
  void StartTimer();
  void OnDeactivate();

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Color _initialColor = platform::Color::white();
};

}  // namespace Qorvin
