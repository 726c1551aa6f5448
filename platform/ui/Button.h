#pragma once
// A button: a tap on it, while it is interactable, calls its click listeners in the order they were added.

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable {
 public:
  // onClick.AddListener(fn), onClick.RemoveAllListeners(); Invoke() clicks from code whatever the state.
  Event<> onClick;

  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace platform
