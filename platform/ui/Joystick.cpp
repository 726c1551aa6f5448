/*
 * Turns pointer positions into a stick deflection of length at most 1 and moves the handle to
 * match. Drags and SetInput feed Process, which applies the axis limit, dead zone and length cap,
 * stores _input and places the handle; Release zeroes it. Horizontal and Vertical read _input and
 * snap it on request. Except in Fixed mode, a press shows the background and a release hides it.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
float SignOf(float v) { return v > 0.f ? 1.f : -1.f; }
}  // namespace

float Joystick::Horizontal() const { return snapX ? Snap(_input.x, AxisOptions::Horizontal) : _input.x; }
float Joystick::Vertical() const { return snapY ? Snap(_input.y, AxisOptions::Vertical) : _input.y; }

// Both axes: an axis reads 0 while the stick points within 22.5 degrees of the other axis, else its sign.
// One axis: the sign.
float Joystick::Snap(float value, AxisOptions axis) const {
  if (value == 0.f) return 0.f;
  if (axisOptions == AxisOptions::Both) {
    const float len = glm::length(_input);
    const float cosUp = len > 0.f ? Mathf::Clamp(_input.y / len, -1.f, 1.f) : 1.f;
    const float angleFromUp = std::acos(cosUp) * Mathf::Rad2Deg;
    // Input (0.3, 0.9) lies about 18 degrees from up, so horizontal reads 0 and vertical 1; (0.6,
    // 0.8), at about 37 degrees, reads 1 on both.
    if (axis == AxisOptions::Horizontal && (angleFromUp < 22.5f || angleFromUp > 157.5f)) return 0.f;
    if (axis == AxisOptions::Vertical && angleFromUp > 67.5f && angleFromUp < 112.5f) return 0.f;
  }
  return SignOf(value);
}

void Joystick::Process(Vector2 raw) {
  // Dropped before the length is taken, so (0.9, 0.9) on a horizontal stick stays at 0.9 instead
  // of being scaled down.
  if (axisOptions == AxisOptions::Horizontal) raw.y = 0.f;
  if (axisOptions == AxisOptions::Vertical) raw.x = 0.f;
  // (3, 4) has length 5 and becomes (0.6, 0.8). A length between the dead zone and 1 passes
  // unscaled.
  const float len = glm::length(raw);
  if (!std::isfinite(len) || len <= deadZone)
    raw = Vector2(0.f);
  else if (len > 1.f)
    raw /= len;
  _input = raw;
  PlaceHandle();
}

void Joystick::PlaceHandle() {
  RectTransform* bg = background.get();
  RectTransform* h = handle.get();
  if (!bg || !h) return;
  // Full deflection reaches half the background's size times handleRange: size 200, range 1 and
  // input 0.5 give 50.
  h->SetAnchoredPosition(_input * (bg->rect().size() * 0.5f) * handleRange);
}

void Joystick::SetMode(JoystickType type) {
  joystickType = type;
  RectTransform* bg = background.get();
  if (!bg) return;
  if (type == JoystickType::Fixed) {
    bg->SetAnchoredPosition(_fixedPosition);
    bg->gameObject().SetActive(true);
  } else {
    bg->gameObject().SetActive(_isPress);
  }
}

void Joystick::SetInput(const Vector2& deflection) {
  _isPress = true;
  if (joystickType != JoystickType::Fixed)
    if (RectTransform* bg = background.get()) bg->gameObject().SetActive(true);
  Process(deflection);
}

void Joystick::Release() {
  _isPress = false;
  _input = Vector2(0.f);
  PlaceHandle();
  if (joystickType != JoystickType::Fixed)
    if (RectTransform* bg = background.get()) bg->gameObject().SetActive(false);
}

void Joystick::Start() {
  // Read before SetMode, which in Fixed mode writes _fixedPosition back.
  if (RectTransform* bg = background.get()) _fixedPosition = bg->anchoredPosition();
  SetMode(joystickType);
}

void Joystick::OnDisable() {
  // Otherwise a held stick would keep its last deflection.
  if (_isPress) Release();
}

void Joystick::OnPointerDown(const PointerEventData& e) {
  _isPress = true;
  RectTransform* bg = background.get();
  if (bg && joystickType != JoystickType::Fixed) {
    // The background comes to the finger.
    Vector2 local;
    GameObject* parent = bg->gameObject().parent();
    RectTransform* area = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // Without a parent rect or a usable point the background appears where it last was.
    if (area && area->ScreenPointToLocal(e.position, local)) {
      Transform& t = bg->transform();
      t.SetLocalPosition(Vector3(local, t.localPosition().z));
    }
    bg->gameObject().SetActive(true);
  }
  // The press counts as a first drag, so the stick deflects at once.
  OnDrag(e);
}

void Joystick::OnDrag(const PointerEventData& e) {
  if (!_isPress) return;
  RectTransform* bg = background.get();
  if (!bg) {
    // Without a background the joystick's own rect is the stick's range.
    bg = RectTransform::Of(gameObject());
    if (!bg) return;
  }
  Vector2 local;
  if (!bg->ScreenPointToLocal(e.position, local)) return;
  const Rect r = bg->rect();
  const Vector2 radius = r.size() * 0.5f;
  // Guards the division below; the previous input stays in force.
  if (radius.x <= 0.f || radius.y <= 0.f) return;
  // Measured in radii from the centre, so 1 is the edge.
  Vector2 raw = (local - r.center()) / radius;
  const float len = glm::length(raw);
  // Threshold 1, radius 100, raw (3, 0): the background shifts by 200 and raw becomes (1, 0). The
  // joystick's own rect, used when background is unset, is not moved.
  if (joystickType == JoystickType::Dynamic && background && len > moveThreshold) {
    // Dragged past the threshold: the background follows the finger.
    const Vector2 shift = raw / len * (len - moveThreshold) * radius;
    Transform& t = bg->transform();
    const Vector3 s = t.localScale();
    // The shift is in the background's own units; its scale and rotation turn it into the parent's
    // space, where the local position lives.
    t.SetLocalPosition(t.localPosition() + t.localRotation() * Vector3(shift.x * s.x, shift.y * s.y, 0.f));
    raw = raw / len * moveThreshold;
  }
  Process(raw);
}

void Joystick::OnPointerUp(const PointerEventData& /*e*/) { Release(); }

void Joystick::Fields(FieldVisitor& v) {
  v("handleRange", handleRange);
  v("deadZone", deadZone);
  v("axisOptions", axisOptions);
  v("snapX", snapX);
  v("snapY", snapY);
  v("joystickType", joystickType);
  v("moveThreshold", moveThreshold);
  v("background", background);
  v("handle", handle);
}

}  // namespace platform
