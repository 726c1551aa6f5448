#pragma once
// The on-screen joystick. A touch that goes down on its area deflects the handle; Horizontal() and Vertical()
// read the deflection in [-1, 1] (a vector of length at most 1, zero inside the dead zone), with optional
// snapping per axis. Placement: Fixed keeps the background where it was laid out; Floating shows the background
// where the touch went down; Dynamic does too and drags it along when the finger goes past moveThreshold.
// Releasing zeroes the axes and recentres the handle. Give the joystick's object a raycast-target Image as its
// touch area. The headless runner drives it with UiInput::SetJoystick and UiInput::ReleaseJoystick.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class RectTransform;

class Joystick : public Component, public PointerHandler {
 public:
  enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };
  enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

  // Snapped as configured.
  float Horizontal() const;
  float Vertical() const;
  Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  // The deflection before snapping (after the dead zone and the length limit).
  const Vector2& input() const { return _input; }
  // True from the touch going down on the joystick until it is released.
  bool isPress() const { return _isPress; }

  // Handle travel as a share of the background's radius.
  float handleRange = 1.f;
  // Deflections up to this length read as zero.
  float deadZone = 0.f;
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  JoystickType joystickType = JoystickType::Fixed;
  // Dynamic: how far (in radii) the finger may go before the background follows.
  float moveThreshold = 1.f;
  Ref<RectTransform> background;
  Ref<RectTransform> handle;

  void SetMode(JoystickType type);
  // Drives the joystick from code as a touch held at this deflection (1 is the background's edge).
  void SetInput(const Vector2& deflection);
  // The touch lifted.
  void Release();

  void Start() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  bool AcceptsPointer() const override { return isActiveAndEnabled(); }

 private:
  void Process(Vector2 raw);
  float Snap(float value, AxisOptions axis) const;
  void PlaceHandle();

  Vector2 _input{0.f};
  bool _isPress = false;
  Vector2 _fixedPosition{0.f};
};

}  // namespace platform
