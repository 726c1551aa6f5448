#pragma once
// Easing curves: progress in [0, 1] in, eased progress out (0 at 0, 1 at 1; the back eases overshoot).

namespace platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,  // the default of every tween (Tween::defaultEase)
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased value of progress t; t is not clamped, so callers decide what lies outside [0, 1].
float EaseValue(Ease ease, float t);

}  // namespace platform
