#pragma once
// The engine service that owns and advances every tween (after the frame's routines, in game time).
// Game code rarely needs it directly: Tweens.h makes tweens and kills or completes them by target.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

class Object;

class TweenRunner {
 public:
  // Registers the frame step on the current engine; use Current() rather than making one.
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // The current engine's runner (made on first use).
  static TweenRunner& Current();

  // Takes a prepared tween; it first moves at the next tween pass.
  Tween Add(std::shared_ptr<detail::TweenState> state);

  // Tweens on target: for a GameObject, those on the object and on its components (its transform
  // included); for a component, those on that component. Returns how many were stopped.
  int Kill(const Object& target, bool complete = false);
  // Finite tweens on target jump to their end and run their callbacks; endless ones keep running.
  int Complete(const Object& target);
  int KillAll();
  // Live tweens on target (same matching as Kill).
  int Count(const Object& target) const;
  int activeCount() const;

  // One tween pass by deltaTime seconds; the frame hook calls it with Time::deltaTime().
  void Update(float deltaTime);

  // Finishes one tween now (complete: end value and callbacks). Used by Tween's handle.
  static void Finish(detail::TweenState& state, bool complete);

 private:
  bool Matches(const detail::TweenState& state, const Object& target) const;
  void Advance(detail::TweenState& state, float deltaTime);
  void Compact();

  std::vector<std::shared_ptr<detail::TweenState>> _tweens;
  bool _inPass = false;
  uint64_t _hook = 0;
};

}  // namespace platform
