#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "platform/device/UtcClock.h"
#include "platform/engine/Log.h"

namespace qorvin_app {

InputBridge& Input() {
  static InputBridge bridge;
  return bridge;
}

namespace {

void Apply(const ScriptAction& a) {
  using K = ScriptAction::Kind;
  InputBridge& in = Input();
  switch (a.kind) {
    case K::Tap:
      if (!in.tap || !in.tap(a.name)) platform::Log::Warning("script: no active button named '" + a.name + "'");
      break;
    case K::Joystick:
      if (in.joystick)
        in.joystick(a.h, a.v);
      else
        platform::Log::Warning("script: no joystick to hold");
      break;
    case K::Release:
      if (in.release) in.release();
      break;
    case K::Dump:
      if (in.dump) in.dump(a.name);
      break;
    case K::Type:
      if (!in.type || !in.type(a.name, a.text))
        platform::Log::Warning("script: no active input field named '" + a.name + "'");
      break;
    case K::Pointer:
      if (in.pointer) in.pointer(a.px, a.py);
      break;
    case K::AimAt:
      if (in.aimAt) in.aimAt(a.name);
      break;
    case K::Pause:
    case K::Resume:
    case K::Quit:
    case K::WalkTo:
      break;
  }
}

// The walkTo line in progress.
struct Walk {
  std::optional<ScriptAction> line;
  double started = 0;  // runner clock

  void End() {
    line.reset();
    if (Input().release) Input().release();
  }
  void TimeOut() {
    platform::Log::Warning("script: walkTo " + line->Target() + " timed out");
    End();
  }
  bool Expired(double clock) const { return clock + 1e-9 >= started + line->timeout; }
};

}  // namespace

int RunHeadless(platform::Engine& engine, const Options& options, const std::vector<ScriptAction>& script,
                const std::atomic<bool>& stop) {
  constexpr double kDt = 1.0 / 60.0;
  double clock = 0;                  // the runner's clock: frames run plus time spent in the background
  std::vector<ScriptAction> inputs;  // waiting for this frame's input phase
  Walk walk;
  const auto hook = engine.AddHook(platform::Phase::Input, [&] {
    for (const auto& a : inputs) Apply(a);
    inputs.clear();
    if (Input().frame) Input().frame();
    if (!walk.line) return;
    const WalkStep step = Input().walk ? Input().walk(*walk.line) : WalkStep::Failed;
    if (step != WalkStep::Walking)
      walk.End();
    else if (walk.Expired(clock))
      walk.TimeOut();
  });

  double absence = 0;  // background time the next frame's unscaled delta spans
  long frames = 0;
  size_t next = 0;
  bool paused = false;
  const double endClock = options.seconds ? *options.seconds : INFINITY;
  // The date follows the runner's clock, background included: durations measured on it match the frames.
  const auto utcStart = platform::UtcClock::Now();
  const auto pinUtc = [&] {
    platform::UtcClock::SetFixed(utcStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                std::chrono::duration<double>(clock)));
  };

  for (;;) {
    pinUtc();
    if (stop.load() || engine.quitRequested()) break;
    if (options.frames && frames >= *options.frames) break;
    if (clock + 1e-9 >= endClock) break;

    bool quit = false;
    while (!walk.line && next < script.size() && script[next].at <= clock + 1e-9) {
      const ScriptAction& a = script[next++];
      switch (a.kind) {
        case ScriptAction::Kind::Pause:
          if (!paused) engine.Pause(true);
          paused = true;
          break;
        case ScriptAction::Kind::Resume:
          if (paused) engine.Pause(false);
          paused = false;
          break;
        case ScriptAction::Kind::Quit:
          quit = true;
          break;
        case ScriptAction::Kind::WalkTo:
          walk.line = a;
          walk.started = clock;
          break;
        default:
          inputs.push_back(a);
      }
      if (quit) break;
    }
    if (quit) break;

    if (paused) {
      // In the background no frame runs; the clock jumps to the next scripted moment or the end (a walk started
      // there can only time out).
      double target = next < script.size() ? script[next].at : endClock;
      if (walk.line) target = std::min(walk.started + walk.line->timeout, endClock);
      if (!std::isfinite(target)) break;
      absence += std::max(0.0, target - clock);
      clock = std::max(clock, target);
      if (walk.line && walk.Expired(clock)) walk.TimeOut();
      continue;
    }
    engine.Step(kDt + absence);
    absence = 0;
    clock += kDt;
    ++frames;
  }
  if (walk.line) walk.End();
  engine.RemoveHook(hook);
  return 0;
}

}  // namespace qorvin_app
