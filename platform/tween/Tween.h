#pragma once
// A handle to one running tween. Make tweens with the functions of Tweens.h, set their options in the same
// statement, and keep the handle only when you need to ask about or stop that one tween later:
//
//   platform::Tweens::MoveY(_visual, 1.f, 1.f).SetEase(platform::Ease::InOutSine).SetLoops(-1,
//   platform::LoopType::Yoyo);
//
// Rules every tween follows:
// - tweens advance after the frame's routines, by the game-time step: a frame in which game time stands still
//   (time scale 0) leaves every tween exactly where it is;
// - a tween's start value is read when it starts, that is at its first update after its delay;
// - a tween made during a frame first moves in that frame's tween pass, or in the next frame's when it was made
//   inside that pass (from a callback), so a tween never moves or completes inside the call that made it;
// - a tween of zero or negative duration completes at its first update; endless loops of such a tween advance
//   one loop per frame;
// - tweens keep running on inactive objects; a tween whose target (or link) is destroyed is dropped silently.

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace platform {

class Object;
namespace detail {
struct TweenState;
}

// What a tween does at the end of each loop.
enum class LoopType {
  Restart,      // jump back to the start value
  Yoyo,         // play backwards, then forwards again
  Incremental,  // carry on from the end value by the same change
};

class Tween {
 public:
  // The ease of a tween that sets none.
  static constexpr Ease defaultEase = Ease::OutQuad;

  Tween() = default;
  explicit Tween(const std::shared_ptr<detail::TweenState>& state) : _state(state) {}

  // Options; each returns the handle so they chain. They do nothing on an empty or finished handle.
  Tween& SetEase(Ease ease);
  // Seconds of game time before the tween starts (negative counts as 0).
  Tween& SetDelay(float seconds);
  // Number of plays: -1 (or any negative number) loops forever; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Also drop the tween when owner is destroyed (for callbacks that reach a component other than the target).
  Tween& SetLink(const Object& owner);
  // Called once, when the tween starts after its delay (before its first move).
  Tween& OnStart(std::function<void()> callback);
  // Called once after the last loop, with the end value applied; never for endless loops or killed tweens.
  Tween& OnComplete(std::function<void()> callback);

  // True until the tween completed, was killed or was dropped with its target.
  bool IsActive() const;
  // True once the delay is over and the tween has begun to move.
  bool hasStarted() const;
  // Loops finished so far.
  int completedLoops() const;

  // Stops this tween where it is, without callbacks; with complete, as Complete() instead.
  void Kill(bool complete = false);
  // Jumps to the end of the last loop and runs the callbacks not yet run (OnStart, then OnComplete).
  // An endless tween has no end: it is left running.
  void Complete();

 private:
  std::weak_ptr<detail::TweenState> _state;
};

}  // namespace platform
