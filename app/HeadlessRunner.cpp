#include "app/HeadlessRunner.h"

#include <algorithm>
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

// The clock is a sum of 1/60 s frames, which falls a hair short of the moments a script names.
constexpr double kClockSlack = 1e-9;

void Apply(const ScriptAction& a) {
  using K = ScriptAction::Kind;
  InputBridge& in = Input();
  switch (a.kind) {
    case K::Tap:
      if (const std::string why = in.tap ? in.tap(a.name) : "no active button named '" + a.name + "'"; !why.empty())
        platform::Log::Warning("script: " + why);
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
      if (!in.type || !in.type(a.name, a.text, a.replace))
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
    case K::Screenshot:
      break;
  }
}

}  // namespace

ScriptPlayer::ScriptPlayer(platform::Engine& engine, const std::vector<ScriptAction>& script)
    : _engine(engine), _script(script) {
  _hook = engine.AddHook(platform::Phase::Input, [this] {
    for (const auto& a : _inputs) Apply(a);
    _inputs.clear();
    if (Input().frame) Input().frame();
    StepWalk();
  });
}

ScriptPlayer::~ScriptPlayer() {
  if (_walk) EndWalk();
  _engine.RemoveHook(_hook);
}

void ScriptPlayer::TakeDue(double clock, const std::function<bool(const ScriptAction&)>& runner) {
  _clock = clock;
  while (!_walk && _next < _script.size() && _script[_next].at <= clock + kClockSlack) {
    const ScriptAction& a = _script[_next++];
    switch (a.kind) {
      case ScriptAction::Kind::Pause:
      case ScriptAction::Kind::Resume:
      case ScriptAction::Kind::Quit:
      case ScriptAction::Kind::Screenshot:
        if (!runner(a)) return;
        break;
      case ScriptAction::Kind::WalkTo:
        _walk = a;
        _walkStarted = clock;
        _walkSteered = false;
        break;
      default:
        _inputs.push_back(a);
    }
  }
}

double ScriptPlayer::NextMoment() const {
  if (_walk) return _walkStarted + _walk->timeout;
  return _next < _script.size() ? _script[_next].at : INFINITY;
}

void ScriptPlayer::Idle(double clock) {
  _clock = clock;
  if (_walk && clock + kClockSlack >= _walkStarted + _walk->timeout) {
    platform::Log::Warning("script: walkTo " + _walk->Target() + " timed out");
    EndWalk();
  }
}

void ScriptPlayer::StepWalk() {
  if (!_walk) return;
  const WalkStep step = Input().walk ? Input().walk(*_walk, !_walkSteered) : WalkStep::Failed;
  _walkSteered = true;
  if (step != WalkStep::Walking)
    EndWalk();
  else
    Idle(_clock);
}

void ScriptPlayer::EndWalk() {
  _walk.reset();
  if (Input().release) Input().release();
}

int RunHeadless(platform::Engine& engine, const Options& options, const std::vector<ScriptAction>& script,
                const std::atomic<bool>& stop) {
  constexpr double kDt = 1.0 / 60.0;
  double clock = 0;  // the runner's clock: frames run plus time spent in the background
  ScriptPlayer player(engine, script);
  double absence = 0;  // background time the next frame's unscaled delta spans
  long frames = 0;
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
    if (clock + kClockSlack >= endClock) break;

    // Lines due now: the app's own (pause, resume, quit, screenshot) run here, input waits for the frame's input
    // phase, and a walk holds the lines after it until it ends.
    bool quit = false;
    player.TakeDue(clock, [&](const ScriptAction& a) {
      switch (a.kind) {
        case ScriptAction::Kind::Pause:
          if (!paused) engine.Pause(true);
          paused = true;
          break;
        case ScriptAction::Kind::Resume:
          if (paused) engine.Pause(false);
          paused = false;
          break;
        case ScriptAction::Kind::Screenshot:
          platform::Log::Warning("script: screenshot " + a.name + " needs the window; a headless run draws nothing");
          break;
        default:
          quit = true;
      }
      return !quit;
    });
    if (quit) break;

    if (paused) {
      // In the background no frame runs; the clock jumps to the next scripted moment or the end (a walk started
      // there can only time out).
      const double target = std::min(player.NextMoment(), endClock);
      if (!std::isfinite(target)) break;
      absence += std::max(0.0, target - clock);
      clock = std::max(clock, target);
      player.Idle(clock);
      continue;
    }
    // The first frame back from the background spans the whole absence, as it does on a phone.
    engine.Step(kDt + absence);
    absence = 0;
    clock += kDt;
    ++frames;
  }
  return 0;
}

}  // namespace qorvin_app
