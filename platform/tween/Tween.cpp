/*
 * Each call locks the handle's weak pointer and works on the shared tween state, so a handle never
 * keeps a tween alive, and an empty or expired one does nothing or answers false or 0.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/tween/TweenRunner.h"
#include "platform/tween/detail/TweenState.h"

namespace platform {

Tween& Tween::SetEase(Ease ease) {
  if (auto s = _state.lock()) s->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto s = _state.lock()) s->delay = std::max(0.f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto s = _state.lock()) {
    // Endless is stored as exactly -1 and a finite count is at least 1: -5 becomes -1, 0 becomes
    // 1, 3 stays 3.
    s->loops = loops < 0 ? -1 : std::max(loops, 1);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetLink(const Object& owner) {
  if (auto s = _state.lock()) {
    s->link = Ref<Object>(const_cast<Object*>(&owner));
    s->linked = true;
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (auto s = _state.lock()) s->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto s = _state.lock()) s->onComplete = std::move(callback);
  return *this;
}

bool Tween::IsActive() const {
  auto s = _state.lock();
  return s && !s->done && s->Alive();
}

bool Tween::hasStarted() const {
  auto s = _state.lock();
  return s && s->started;
}

int Tween::completedLoops() const {
  auto s = _state.lock();
  return s ? s->loop : 0;
}

void Tween::Kill(bool complete) {
  if (auto s = _state.lock()) {
    TweenRunner::Finish(*s, complete);
    // Set whatever Finish did, so the tween stops counting as active even when it loops endlessly;
    // Complete leaves that to Finish.
    s->done = true;
  }
}

void Tween::Complete() {
  if (auto s = _state.lock()) TweenRunner::Finish(*s, true);
}

}  // namespace platform
