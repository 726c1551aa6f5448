#pragma once
// A value between a minimum and a maximum, set by dragging along the slider or from code. Listeners hear of a
// change only when the (clamped, and with wholeNumbers rounded) value really changes.

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  float value() const { return _value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  float minValue() const { return _minValue; }
  float maxValue() const { return _maxValue; }
  bool wholeNumbers() const { return _wholeNumbers; }
  // Changing the range clamps the value again, and tells listeners when that changed it.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool whole);

  Event<float> onValueChanged;
  Direction direction = Direction::LeftToRight;
  // Stretched along the slider up to the value; moved to the value.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  void Awake() override;
  void OnEnable() override;
  void Fields(FieldVisitor& v) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void DragTo(const Vector2& screenPoint);

  float _minValue = 0.f;
  float _maxValue = 1.f;
  bool _wholeNumbers = false;
  float _value = 0.f;
};

}  // namespace platform
