#pragma once
// Making tweens, and stopping them by target. Transform tweens target the transform's object, so
// Tweens::Kill(gameObject()) stops them; see Tween.h for the rules every tween follows.
//
//   Tweens::Scale(newZone->transform(), dist, 0.5f).SetEase(Ease::Linear);
//   Tweens::Jump(transform(), camPosition, 7.5f, 1, 2.f);
//   Tweens::RotateBy(_visual, 360.f, Vec3::up, 5.f, Space::World).SetEase(Ease::Linear).SetLoops(-1);
//   Tweens::Kill(transform());            // stop without completing
//   Tweens::Complete(destination);        // jump to the end, run the callbacks

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace platform::Tweens {

// World position.
Tween Move(Transform& transform, const Vector3& to, float duration, bool snapping = false);
Tween MoveX(Transform& transform, float to, float duration, bool snapping = false);
Tween MoveY(Transform& transform, float to, float duration, bool snapping = false);
Tween MoveZ(Transform& transform, float to, float duration, bool snapping = false);
// Local position.
Tween LocalMove(Transform& transform, const Vector3& to, float duration, bool snapping = false);
Tween LocalMoveX(Transform& transform, float to, float duration, bool snapping = false);
Tween LocalMoveY(Transform& transform, float to, float duration, bool snapping = false);
Tween LocalMoveZ(Transform& transform, float to, float duration, bool snapping = false);
// Jumps to a world point: moves there while hopping numJumps times, each hop jumpPower above the straight line.
Tween Jump(Transform& transform, const Vector3& to, float jumpPower, int numJumps, float duration,
           bool snapping = false);

// Local scale: all axes to one value, to a vector, or one axis.
Tween Scale(Transform& transform, float to, float duration);
Tween Scale(Transform& transform, const Vector3& to, float duration);
Tween ScaleX(Transform& transform, float to, float duration);
Tween ScaleY(Transform& transform, float to, float duration);
Tween ScaleZ(Transform& transform, float to, float duration);

// Rotation to Euler degrees, each axis taking the shorter way round from the current angles (an end of h + 1077
// turns 3 degrees back); a change of exactly 180 degrees goes the way the numbers say (90 to -90 passes 0).
Tween Rotate(Transform& transform, const Vector3& toEuler, float duration);       // world rotation
Tween LocalRotate(Transform& transform, const Vector3& toEuler, float duration);  // local rotation
// Rotation to a quaternion along the shortest arc.
Tween Rotate(Transform& transform, const Quaternion& to, float duration);
Tween LocalRotate(Transform& transform, const Quaternion& to, float duration);
// Turns by degrees about axis, added to the rotation as it goes: Space::Self turns about the object's own
// axis, Space::World about the world axis. Overlapping turns add up.
Tween RotateBy(Transform& transform, float degrees, const Vector3& axis, float duration, Space space = Space::Self);

// A float from one value to another, handed to onValue at every update.
Tween Value(const Object& owner, float from, float to, float duration, std::function<void(float)> onValue);
// A whole-number counter (rounded to the nearest whole number), handed to onValue at every update.
Tween Counter(const Object& owner, int from, int to, float duration, std::function<void(int)> onValue);

// The most general tween, on a target it is dropped with: setup runs when the tween starts (read start values
// there); apply gets the eased progress (0 to 1, beyond for the back eases) and the loops an incremental tween
// has finished, so the value is start + (end - start) * (increments + progress).
Tween Custom(const Object& target, float duration, std::function<void()> setup,
             std::function<void(float progress, int increments)> apply);

// A value read with getter when the tween starts and driven to `to` through setter. T: float, Vector2/3/4, Color.
template <class T, class Getter, class Setter>
Tween To(const Object& target, Getter getter, Setter setter, T to, float duration);

// Stops the tweens on a target without completing them (complete: as Complete, then stops the endless ones).
// A GameObject (or a Transform) matches the tweens on it and on its components; a component only its own.
int Kill(const Object& target, bool complete = false);
int Kill(const Transform& transform, bool complete = false);
// Jumps the finite tweens on a target to their end and runs their callbacks; endless tweens keep running.
int Complete(const Object& target);
int Complete(const Transform& transform);
// Number of live tweens on a target.
int Count(const Object& target);
int Count(const Transform& transform);
inline bool IsTweening(const Object& target) { return Count(target) > 0; }
inline bool IsTweening(const Transform& transform) { return Count(transform) > 0; }

// ---------------------------------------------------------------------------------------------------------------

namespace detail {
template <class T>
T Interpolate(const T& from, const T& to, float progress, int increments) {
  const float k = static_cast<float>(increments) + progress;
  if constexpr (std::is_same_v<T, Color>) {
    return Color{from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
                 from.a + (to.a - from.a) * k};
  } else {
    return from + (to - from) * k;
  }
}
}  // namespace detail

template <class T, class Getter, class Setter>
Tween To(const Object& target, Getter getter, Setter setter, T to, float duration) {
  auto start = std::make_shared<T>();
  return Custom(
      target, duration, [start, getter] { *start = static_cast<T>(getter()); },
      [start, setter, to](float p, int k) { setter(detail::Interpolate(*start, to, p, k)); });
}

}  // namespace platform::Tweens
