/*
 * Turns one touch into Began, Executing and Ended reports: OnPointerDown arms it, OnDrag starts
 * the pan at minDistance, and OnPointerUp or OnDisable ends it.
 */
#include "platform/ui/PanGesture.h"

#include "platform/engine/Fields.h"

namespace platform {

void PanGesture::OnPointerDown(const PointerEventData& e) {
  _down = true;
  _panning = false;
  _press = _last = e.position;
}

void PanGesture::OnDrag(const PointerEventData& e) {
  if (!_down) return;
  if (!_panning) {
    if (glm::length(e.position - _press) < minDistance) return;
    _panning = true;
    // Measured from the press, so that the reported deltas add up to totalDelta().
    const Vector2 delta = e.position - _press;
    _last = e.position;
    onPan.Invoke(Phase::Began, e.position, delta);
    return;
  }
  const Vector2 delta = e.position - _last;
  _last = e.position;
  onPan.Invoke(Phase::Executing, e.position, delta);
}

void PanGesture::OnPointerUp(const PointerEventData& e) {
  if (!_down) return;
  _down = false;
  if (!_panning) return;
  _panning = false;
  const Vector2 delta = e.position - _last;
  _last = e.position;
  onPan.Invoke(Phase::Ended, e.position, delta);
}

void PanGesture::OnDisable() {
  // Listeners that got Began also get Ended when the component is disabled in mid-pan.
  if (_panning) onPan.Invoke(Phase::Ended, _last, Vector2(0.f));
  _down = _panning = false;
}

void PanGesture::Fields(FieldVisitor& v) { v("minDistance", minDistance); }

}  // namespace platform
