#pragma once
// A hint that goes away when the player reaches it, optionally answered by an emoji.

#include "game/base/QVBehaviour.h"
#include "platform/engine/Object.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

class IndicatorDisappear : public Qorvin::QVBehaviour {
 public:
  platform::Ref<platform::GameObject> indicator;
  platform::Ref<platform::GameObject> feedbackEmoji;

  void OnTriggerEnter(platform::Collider& other) override;
  void Fields(platform::FieldVisitor& v) override;
};
