/*
 * Maps a value in a range to the anchors of a fill and a handle, and a screen point back to a
 * value. Setters and drags end in Set, which clamps, stores, moves the visuals and then notifies;
 * a drag gets there through DragTo, SetNormalizedValue and SetValue. Reading fields is the
 * exception: it clamps the value silently, and Awake and OnEnable bring the visuals in step.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

float Slider::Clamp(float v) const {
  float out = Mathf::Clamp(v, _minValue, _maxValue);
  if (_wholeNumbers) out = std::round(out);
  return out;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float v, bool notify) {
  const float next = Clamp(v);
  // Compared after clamping and rounding, so a drag within one whole step stays silent.
  if (next == _value) return;
  _value = next;
  UpdateVisuals();
  // Comes last, so a listener that calls value() sees the new value.
  if (notify) onValueChanged.Invoke(next);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero; it counts as the start.
  if (_maxValue == _minValue) return 0.f;
  return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(_minValue, _maxValue, t)); }

void Slider::SetMinValue(float v) {
  if (_minValue == v) return;
  _minValue = v;
  Set(_value, true);
  // Set returns early when the value is unchanged, yet its place in the range has moved: with
  // value 6 and maximum 10, raising the minimum from 0 to 2 takes it from 0.6 to (6 - 2) / (10 -
  // 2) = 0.5.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (_maxValue == v) return;
  _maxValue = v;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  if (_wholeNumbers == whole) return;
  _wholeNumbers = whole;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  if (gameObject().isInert()) return;
  const float t = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (RectTransform* fill = fillRect.get()) {
    Vector2 lo(0.f), hi(1.f);
    // Reversed at t = 0.25, the fill spans anchors 0.75 to 1 and so grows from the far edge.
    if (reversed)
      lo[axis] = 1.f - t;
    else
      hi[axis] = t;
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* h = handleRect.get()) {
    Vector2 lo(0.f), hi(1.f);
    // Both anchors meet at the value along the slider and keep 0 to 1 across it.
    lo[axis] = hi[axis] = reversed ? 1.f - t : t;
    h->SetAnchorMin(lo);
    h->SetAnchorMax(hi);
  }
}

void Slider::DragTo(const Vector2& screenPoint) {
  // The track is the parent of the fill (or of the handle), else the slider itself.
  RectTransform* track = nullptr;
  if (RectTransform* f = fillRect.get(); f && f->gameObject().parent())
    track = f->gameObject().parent()->GetComponent<RectTransform>();
  if (!track)
    if (RectTransform* h = handleRect.get(); h && h->gameObject().parent())
      track = h->gameObject().parent()->GetComponent<RectTransform>();
  if (!track) track = RectTransform::Of(gameObject());
  Vector2 local;
  if (!track || !track->ScreenPointToLocal(screenPoint, local)) return;
  const Rect r = track->rect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float len = r.size()[axis];
  if (len <= 0.f) return;
  // The rect lies around the pivot, so its minimum is subtracted first: 200 wide with a centred
  // pivot, local 50 gives (50 + 100) / 200 = 0.75.
  float t = Mathf::Clamp01((local[axis] - r.min()[axis]) / len);
  if (reversed) t = 1.f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) DragTo(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) DragTo(e.position);
}

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("minValue", _minValue);
  v("maxValue", _maxValue);
  v("wholeNumbers", _wholeNumbers);
  v("value", _value);
  v("direction", direction);
  v("fillRect", fillRect);
  v("handleRect", handleRect);
  // Has to follow the reads, since Clamp uses the range and wholeNumbers just loaded.
  if (v.reading()) _value = Clamp(_value);
}

}  // namespace platform
