#pragma once
// Timed routines as C++20 coroutines. A routine is started by a component, runs its first step at once, and
// then waits with co_await on one of the waits below. It keeps running while its component is disabled and
// ends when the component's object is deactivated or destroyed.
//
//   platform::Routine Blink(float every) {
//     for (;;) { Toggle(); co_await platform::Seconds{every}; }
//   }
//   StartCoroutine(Blink(0.5f));

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;  // clock value at which the wait is over
    std::function<bool()> predicate;
    uint64_t child = 0;              // routine id waited for
    promise_type* parent = nullptr;  // set on a child started by co_await
    Routine* pendingChild = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Awaiting another routine starts it at once and resumes when it ends.
  bool await_ready() const noexcept { return !_h || _h.done(); }
  void await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(_h, {}); }
  explicit operator bool() const { return static_cast<bool>(_h); }

 private:
  void Reset() {
    if (_h) _h.destroy();
    _h = {};
  }
  Handle _h;
};

// Handle of a started routine; a default one is "none".
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
double GameClock();
double RealClock();
}  // namespace detail

// Wait t seconds of game time (stands still while timeScale is 0).
struct Seconds {
  double t;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::GameSeconds;
    h.promise().until = detail::GameClock() + t;
  }
  void await_resume() const noexcept {}
};

// Wait t seconds of real time.
struct RealSeconds {
  double t;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealSeconds;
    h.promise().until = detail::RealClock() + t;
  }
  void await_resume() const noexcept {}
};

// Resume in the next frame, after its updates.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

// Resume at the end of this frame, after drawing.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

// Resume in the first frame whose check finds the predicate true.
struct Until {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

inline void Routine::await_suspend(Handle awaiting) noexcept {
  awaiting.promise().wait = WaitKind::Child;
  awaiting.promise().pendingChild = this;
}

}  // namespace platform
