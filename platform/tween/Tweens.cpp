/*
 * Builds the setup and apply callbacks behind the tweens and hands them to TweenRunner, which
 * decides when they run. An optional setup reads the start values; apply turns eased progress and
 * a count of finished loops into a value and writes it. Where both need the start values, they
 * share them through a captured shared_ptr. The runner calls setup once the delay has passed, or
 * when a waiting tween is completed early, so start values are those of that moment and not of the
 * call that made the tween. Stopping and counting go straight to the runner.
 */
#include "platform/tween/Tweens.h"

#include <cmath>

#include "platform/tween/TweenRunner.h"
#include "platform/tween/detail/TweenState.h"

namespace platform::Tweens {
namespace {

// Finds the object a tween is filed under, so that killing by GameObject also reaches tweens on
// its components. For a target that is neither object nor component the result is null, and only a
// call naming that very target matches its tween.
GameObject* ObjectOf(const Object& target) {
  auto* self = const_cast<Object*>(&target);
  if (auto* o = dynamic_cast<GameObject*>(self)) return o;
  if (auto* c = dynamic_cast<Component*>(self)) return &c->gameObject();
  return nullptr;
}

// Every tween made here passes through this function. It fills in only target, duration and
// callbacks; delay, ease and loops keep their defaults until changed through the returned handle.
// Add merely queues the state, so neither callback has run when this returns. A null setup is
// allowed and is skipped at the start.
Tween Make(const Object& target, float duration, std::function<void()> setup, std::function<void(float, int)> apply) {
  auto s = std::make_shared<platform::detail::TweenState>();
  s->target = Ref<Object>(const_cast<Object*>(&target));
  s->targetObject = Ref<GameObject>(ObjectOf(target));
  s->duration = duration;
  s->setup = std::move(setup);
  s->apply = std::move(apply);
  return TweenRunner::Current().Add(std::move(s));
}

// std::round takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3. The end value is
// rounded too: a snapped move to 2.4 comes to rest at 2.
Vector3 Snap(const Vector3& v, bool snapping) {
  return snapping ? Vector3{std::round(v.x), std::round(v.y), std::round(v.z)} : v;
}
float Snap(float v, bool snapping) { return snapping ? std::round(v) : v; }
// Finished loops count as whole extra progress, which lets an incremental tween go on from its
// last end: from 2 to 5 with k = 2 and p = 0.5 gives 2 + 3 * 2.5 = 9.5.
float Along(float from, float to, float p, int k) { return from + (to - from) * (static_cast<float>(k) + p); }

// Each axis's change brought into [-180, 180]. A change of exactly half a turn keeps the way it was asked for,
// so a needle sent from 90 to -90 swings through 0 rather than round the bottom.
Vector3 ShortestChange(const Vector3& from, const Vector3& to) {
  Vector3 change;
  for (int i = 0; i < 3; ++i) {
    // fmod keeps the sign and leaves less than a full turn, so a single correction below is
    // enough: 350 to 10 is a change of -340, which becomes 20.
    float c = std::fmod(to[i] - from[i], 360.f);
    if (c > 180.f) c -= 360.f;
    if (c < -180.f) c += 360.f;
    change[i] = c;
  }
  return change;
}

// The transform tweens all read and write through the object, so a destroyed object ends them quietly.
using Getter3 = Vector3 (*)(const Transform&);
using Setter3 = void (*)(Transform&, const Vector3&);

// The get and set pair chooses the property, such as world position or local scale. The tween
// targets the object rather than the transform, because the Transform overloads of Kill, Complete
// and Count look tweens up by object. Rounding is applied to the result only, so the stored start
// stays exact and errors do not build up.
Tween VectorTween(Transform& transform, const Vector3& to, float duration, Getter3 get, Setter3 set, bool snapping) {
  Ref<GameObject> ref(transform.gameObject());
  auto start = std::make_shared<Vector3>();
  return Make(
      transform.gameObject(), duration,
      [ref, start, get] {
        if (auto* o = ref.get()) *start = get(o->transform());
      },
      [ref, start, to, set, snapping](float p, int k) {
        if (auto* o = ref.get()) set(o->transform(), Snap(Tweens::detail::Interpolate(*start, to, p, k), snapping));
      });
}

// Like VectorTween for a single component; axis is 0, 1 or 2 for x, y or z. Only that component is
// stored, driven and snapped, so tweens on different axes of one object can run side by side.
Tween AxisTween(Transform& transform, int axis, float to, float duration, Getter3 get, Setter3 set, bool snapping) {
  Ref<GameObject> ref(transform.gameObject());
  auto start = std::make_shared<float>(0.f);
  return Make(
      transform.gameObject(), duration,
      [ref, start, get, axis] {
        if (auto* o = ref.get()) *start = get(o->transform())[axis];
      },
      [ref, start, to, set, get, axis, snapping](float p, int k) {
        if (auto* o = ref.get()) {
          // The other axes are read again each time, so other tweens or physics may move them meanwhile.
          Vector3 v = get(o->transform());
          v[axis] = Snap(Along(*start, to, p, k), snapping);
          set(o->transform(), v);
        }
      });
}

Vector3 GetPosition(const Transform& t) { return t.position(); }
void SetPosition(Transform& t, const Vector3& v) { t.SetPosition(v); }
Vector3 GetLocalPosition(const Transform& t) { return t.localPosition(); }
void SetLocalPosition(Transform& t, const Vector3& v) { t.SetLocalPosition(v); }
Vector3 GetLocalScale(const Transform& t) { return t.localScale(); }
void SetLocalScale(Transform& t, const Vector3& v) { t.SetLocalScale(v); }

// Stores a change instead of an end, since the shorter way round is known only once the start
// angles are read. From 350 to 10 the change is 20, so with linear ease the angle passes 360
// halfway and ends at 370, the same rotation as 10.
Tween EulerTween(Transform& transform, const Vector3& toEuler, float duration, bool local) {
  Ref<GameObject> ref(transform.gameObject());
  struct Span {
    Vector3 from{0.f}, change{0.f};
  };
  auto span = std::make_shared<Span>();
  return Make(
      transform.gameObject(), duration,
      [ref, span, toEuler, local] {
        if (auto* o = ref.get()) {
          span->from = local ? o->transform().localEulerAngles() : o->transform().eulerAngles();
          span->change = ShortestChange(span->from, toEuler);
        }
      },
      [ref, span, local](float p, int k) {
        if (auto* o = ref.get()) {
          const Quaternion q = Quat::Euler(span->from + span->change * (static_cast<float>(k) + p));
          local ? o->transform().SetLocalRotation(q) : o->transform().SetRotation(q);
        }
      });
}

// Setup must read the same space that apply writes, so the local flag is captured by both.
Tween QuaternionTween(Transform& transform, const Quaternion& to, float duration, bool local) {
  Ref<GameObject> ref(transform.gameObject());
  auto from = std::make_shared<Quaternion>(Quat::identity);
  return Make(
      transform.gameObject(), duration,
      [ref, from, local] {
        if (auto* o = ref.get()) *from = local ? o->transform().localRotation() : o->transform().rotation();
      },
      [ref, from, to, local](float p, int) {
        if (auto* o = ref.get()) {
          // glm's slerp takes the shorter arc and extrapolates past 1 for the back eases.
          const Quaternion q = glm::normalize(glm::slerp(*from, to, p));
          local ? o->transform().SetLocalRotation(q) : o->transform().SetRotation(q);
        }
      });
}

}  // namespace

Tween Move(Transform& t, const Vector3& to, float d, bool snapping) {
  return VectorTween(t, to, d, GetPosition, SetPosition, snapping);
}
Tween MoveX(Transform& t, float to, float d, bool snapping) {
  return AxisTween(t, 0, to, d, GetPosition, SetPosition, snapping);
}
Tween MoveY(Transform& t, float to, float d, bool snapping) {
  return AxisTween(t, 1, to, d, GetPosition, SetPosition, snapping);
}
Tween MoveZ(Transform& t, float to, float d, bool snapping) {
  return AxisTween(t, 2, to, d, GetPosition, SetPosition, snapping);
}
Tween LocalMove(Transform& t, const Vector3& to, float d, bool snapping) {
  return VectorTween(t, to, d, GetLocalPosition, SetLocalPosition, snapping);
}
Tween LocalMoveX(Transform& t, float to, float d, bool snapping) {
  return AxisTween(t, 0, to, d, GetLocalPosition, SetLocalPosition, snapping);
}
Tween LocalMoveY(Transform& t, float to, float d, bool snapping) {
  return AxisTween(t, 1, to, d, GetLocalPosition, SetLocalPosition, snapping);
}
Tween LocalMoveZ(Transform& t, float to, float d, bool snapping) {
  return AxisTween(t, 2, to, d, GetLocalPosition, SetLocalPosition, snapping);
}

// The straight path and the hop height are worked out apart and added in y. With 2 jumps of power
// 3, p = 0.25 gives hops = 0.5 and a lift of 3, while p = 0.5 gives hops = 1 and no lift, the
// landing between the two. A jump count below 1 is taken as 1.
Tween Jump(Transform& transform, const Vector3& to, float jumpPower, int numJumps, float duration, bool snapping) {
  Ref<GameObject> ref(transform.gameObject());
  auto start = std::make_shared<Vector3>();
  const int jumps = numJumps < 1 ? 1 : numJumps;
  return Make(
      transform.gameObject(), duration,
      [ref, start] {
        if (auto* o = ref.get()) *start = o->transform().position();
      },
      [ref, start, to, jumpPower, jumps, snapping](float p, int k) {
        auto* o = ref.get();
        if (!o) return;
        Vector3 pos = Tweens::detail::Interpolate(*start, to, p, k);
        // Each hop is a parabola over its share of the progress, highest halfway.
        const float hops = p * static_cast<float>(jumps);
        // Eases that overshoot give progress below 0 or above 1; there the object stays on the
        // straight line instead of beginning another hop.
        const float within = (p >= 1.f || p <= 0.f) ? 0.f : hops - std::floor(hops);
        // The factor 4 scales within * (1 - within), which peaks at 0.25, so that the top of a hop
        // is exactly jumpPower.
        pos.y += jumpPower * 4.f * within * (1.f - within);
        o->transform().SetPosition(Snap(pos, snapping));
      });
}

Tween Scale(Transform& t, float to, float d) { return Scale(t, Vector3{to, to, to}, d); }
Tween Scale(Transform& t, const Vector3& to, float d) {
  return VectorTween(t, to, d, GetLocalScale, SetLocalScale, false);
}
Tween ScaleX(Transform& t, float to, float d) { return AxisTween(t, 0, to, d, GetLocalScale, SetLocalScale, false); }
Tween ScaleY(Transform& t, float to, float d) { return AxisTween(t, 1, to, d, GetLocalScale, SetLocalScale, false); }
Tween ScaleZ(Transform& t, float to, float d) { return AxisTween(t, 2, to, d, GetLocalScale, SetLocalScale, false); }

Tween Rotate(Transform& t, const Vector3& toEuler, float d) { return EulerTween(t, toEuler, d, false); }
Tween LocalRotate(Transform& t, const Vector3& toEuler, float d) { return EulerTween(t, toEuler, d, true); }
Tween Rotate(Transform& t, const Quaternion& to, float d) { return QuaternionTween(t, to, d, false); }
Tween LocalRotate(Transform& t, const Quaternion& to, float d) { return QuaternionTween(t, to, d, true); }

Tween RotateBy(Transform& transform, float degrees, const Vector3& axis, float duration, Space space) {
  Ref<GameObject> ref(transform.gameObject());
  const Vector3 unit = Normalized(axis);
  auto applied = std::make_shared<float>(0.f);
  return Make(
      transform.gameObject(), duration, [applied] { *applied = 0.f; },
      [ref, applied, degrees, unit, space](float p, int k) {
        auto* o = ref.get();
        if (!o || unit == Vec3::zero) return;
        // Only the change since the last update is added, so other turns of the same object add up with it.
        const float total = degrees * (static_cast<float>(k) + p);
        // This must be computed before applied is overwritten. Multiplying the turn on the right
        // uses the object's own axes, on the left the world's. The result is normalized because
        // each update builds on the last one and rounding errors would otherwise grow.
        const Quaternion turn = Quat::AngleAxis(total - *applied, unit);
        *applied = total;
        Transform& t = o->transform();
        if (space == Space::Self)
          t.SetLocalRotation(glm::normalize(t.localRotation() * turn));
        else
          t.SetRotation(glm::normalize(turn * t.rotation()));
      });
}

// The start is given by the caller, so there is no setup. The owner is not written to; it decides
// how long the tween lives and which Kill finds it. With an empty onValue the tween still runs its
// time and completes.
Tween Value(const Object& owner, float from, float to, float duration, std::function<void(float)> onValue) {
  return Make(owner, duration, nullptr, [from, to, onValue](float p, int k) {
    if (onValue) onValue(Along(from, to, p, k));
  });
}

// Works in double because to - from can overflow an int, and a float cannot hold every whole
// number above 16777216. In the default rounding mode nearbyint takes halves to the even
// neighbour, so 2.5 is reported as 2.
Tween Counter(const Object& owner, int from, int to, float duration, std::function<void(int)> onValue) {
  return Make(owner, duration, nullptr, [from, to, onValue](float p, int k) {
    if (!onValue) return;
    const double v = static_cast<double>(from) + (static_cast<double>(to) - from) * (static_cast<double>(k) + p);
    onValue(static_cast<int>(std::nearbyint(v)));
  });
}

// Gives outside callers access to the file-local Make; the To template in the header is built on
// it.
Tween Custom(const Object& target, float duration, std::function<void()> setup, std::function<void(float, int)> apply) {
  return Make(target, duration, std::move(setup), std::move(apply));
}

int Kill(const Object& target, bool complete) { return TweenRunner::Current().Kill(target, complete); }
// Asks by object, so tweens on the object's other components are stopped as well, not just those
// moving the transform.
int Kill(const Transform& t, bool complete) { return Kill(t.gameObject(), complete); }
int Complete(const Object& target) { return TweenRunner::Current().Complete(target); }
int Complete(const Transform& t) { return Complete(t.gameObject()); }
int Count(const Object& target) { return TweenRunner::Current().Count(target); }
int Count(const Transform& t) { return Count(t.gameObject()); }

}  // namespace platform::Tweens
