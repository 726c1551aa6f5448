#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/detail/TweenState.h"

namespace platform {
namespace {

// A failing callback must not stop the other tweens of the pass.
void Call(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Error(std::string("Tween callback failed: ") + e.what());
  }
}

void Apply(detail::TweenState& s, float progress, int increments) {
  if (!s.apply) return;
  try {
    s.apply(progress, increments);
  } catch (const std::exception& e) {
    Log::Error(std::string("Tween update failed: ") + e.what());
    s.done = true;
  }
}

// The value at a point inside loop `loop` (fraction of the loop played).
void ApplyInside(detail::TweenState& s, int loop, float fraction) {
  switch (s.loopType) {
    case LoopType::Restart:
      Apply(s, EaseValue(s.ease, fraction), 0);
      break;
    case LoopType::Yoyo:
      Apply(s, EaseValue(s.ease, loop % 2 == 1 ? 1.f - fraction : fraction), 0);
      break;
    case LoopType::Incremental:
      Apply(s, EaseValue(s.ease, fraction), loop);
      break;
  }
}

// The value at the end of loop `loop`.
void ApplyLoopEnd(detail::TweenState& s, int loop) {
  switch (s.loopType) {
    case LoopType::Restart:
      Apply(s, 1.f, 0);
      break;
    case LoopType::Yoyo:
      Apply(s, loop % 2 == 1 ? 0.f : 1.f, 0);
      break;
    case LoopType::Incremental:
      Apply(s, 1.f, loop);
      break;
  }
}

void StartUp(detail::TweenState& s) {
  s.started = true;
  if (s.setup) {
    try {
      s.setup();
    } catch (const std::exception& e) {
      Log::Error(std::string("Tween start failed: ") + e.what());
      s.done = true;
      return;
    }
  }
  Call(s.onStart);
}

}  // namespace

TweenRunner::TweenRunner() {
  _hook = Engine::Current().AddHook(
      Phase::AfterRoutines, [this] { Update(Time::deltaTime()); }, 0);
}

// The engine drops its hooks before its services, so there is nothing to unhook here.
TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Current() { return Engine::Current().Service<TweenRunner>(); }

Tween TweenRunner::Add(std::shared_ptr<detail::TweenState> state) {
  Tween handle(state);
  _tweens.push_back(std::move(state));
  return handle;
}

bool TweenRunner::Matches(const detail::TweenState& s, const Object& target) const {
  if (s.done || !s.Alive()) return false;
  if (dynamic_cast<const GameObject*>(&target)) return s.targetObject.get() == &target;
  return s.target.get() == &target;
}

void TweenRunner::Finish(detail::TweenState& s, bool complete) {
  if (s.done) return;
  if (!complete || !s.Alive()) {
    s.done = true;
    return;
  }
  if (s.endless()) return;
  if (!s.started) StartUp(s);
  if (s.done || !s.Alive()) {
    s.done = true;
    return;
  }
  // Marked first, so a callback that completes the same target again finds nothing left to do.
  s.done = true;
  s.loop = std::max(s.loops, 1);
  ApplyLoopEnd(s, s.loop - 1);
  Call(s.onComplete);
}

int TweenRunner::Kill(const Object& target, bool complete) {
  std::vector<std::shared_ptr<detail::TweenState>> hit;
  for (const auto& s : _tweens)
    if (Matches(*s, target)) hit.push_back(s);
  for (const auto& s : hit) {
    if (complete) Finish(*s, true);
    s->done = true;
  }
  Compact();
  return static_cast<int>(hit.size());
}

int TweenRunner::Complete(const Object& target) {
  std::vector<std::shared_ptr<detail::TweenState>> hit;
  for (const auto& s : _tweens)
    if (Matches(*s, target) && !s->endless()) hit.push_back(s);
  for (const auto& s : hit) Finish(*s, true);
  Compact();
  return static_cast<int>(hit.size());
}

int TweenRunner::KillAll() {
  int n = 0;
  for (const auto& s : _tweens)
    if (!s->done) {
      s->done = true;
      ++n;
    }
  Compact();
  return n;
}

int TweenRunner::Count(const Object& target) const {
  return static_cast<int>(
      std::count_if(_tweens.begin(), _tweens.end(), [&](const auto& s) { return Matches(*s, target); }));
}

int TweenRunner::activeCount() const {
  return static_cast<int>(
      std::count_if(_tweens.begin(), _tweens.end(), [](const auto& s) { return !s->done && s->Alive(); }));
}

void TweenRunner::Update(float deltaTime) {
  if (_inPass) return;
  // Game time standing still freezes tweens, delays and zero-length completions alike.
  if (!(deltaTime > 0.f)) {
    Compact();
    return;
  }
  _inPass = true;
  // Tweens added by callbacks during the pass land behind this count and wait for the next pass.
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenState> s = _tweens[i];
    if (s->done) continue;
    if (!s->Alive()) {
      s->done = true;
      continue;
    }
    Advance(*s, deltaTime);
  }
  _inPass = false;
  Compact();
}

void TweenRunner::Advance(detail::TweenState& s, float deltaTime) {
  // The delay first; what of the step is left past it goes to the tween itself.
  float step = deltaTime;
  if (!s.started) {
    s.delayElapsed += step;
    if (s.delayElapsed < s.delay) return;
    step = s.delayElapsed - s.delay;
    StartUp(s);
    if (s.done) return;
    if (!s.Alive()) {
      s.done = true;
      return;
    }
  }
  if (!(s.duration > 0.f)) {
    if (s.endless()) {
      // One loop per pass, so an endless zero-length tween can never spin inside a frame.
      ApplyLoopEnd(s, s.loop);
      ++s.loop;
      return;
    }
    Finish(s, true);
    return;
  }
  // The time within the loop, and the loops a long step passed; the count stops short of the int's end.
  s.within += step;
  if (s.within >= s.duration) {
    const double laps = std::floor(s.within / s.duration);
    s.within -= laps * s.duration;
    const double next = static_cast<double>(s.loop) + laps;
    s.loop = next > 2e9 ? 2000000000 : static_cast<int>(next);
  }
  if (!s.endless() && s.loop >= std::max(s.loops, 1)) {
    s.loop = std::max(s.loops, 1) - 1;  // Finish sets the final count
    Finish(s, true);
    return;
  }
  ApplyInside(s, s.loop, static_cast<float>(s.within / s.duration));
}

void TweenRunner::Compact() {
  if (_inPass) return;
  _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [](const auto& s) { return s->done || !s->Alive(); }),
                _tweens.end());
}

}  // namespace platform
