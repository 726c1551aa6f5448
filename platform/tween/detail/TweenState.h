#pragma once
// Module-internal: the state of one tween, shared by the runner (owner) and the handles (weak).

#include <cstdint>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace platform::detail {

struct TweenState {
  // What the tween drives; the tween is dropped when it is destroyed.
  Ref<Object> target;
  // The object the target belongs to (the target itself when it is an object), for killing by object.
  Ref<GameObject> targetObject;
  Ref<Object> link;
  bool linked = false;

  float duration = 0.f;
  float delay = 0.f;
  Ease ease = Tween::defaultEase;
  int loops = 1;  // negative: endless
  LoopType loopType = LoopType::Restart;

  // Reads the start values; runs when the tween starts.
  std::function<void()> setup;
  // Applies the eased progress; increments counts the finished loops of an incremental tween.
  std::function<void(float progress, int increments)> apply;
  std::function<void()> onStart;
  std::function<void()> onComplete;

  bool started = false;
  bool done = false;
  float delayElapsed = 0.f;
  double within = 0.0;  // seconds into the current loop
  int loop = 0;         // loops finished

  bool endless() const { return loops < 0; }
  bool Alive() const { return target.get() != nullptr && (!linked || link.get() != nullptr); }
};

}  // namespace platform::detail
