/*
 * Passes a pointer click to onClick, or drops it while not interactable.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerClick(const PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace platform
