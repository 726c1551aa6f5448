#pragma once
// Runs the game without a window on a deterministic clock of 60 frames a second.

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"
#include "platform/engine/Engine.h"

namespace qorvin_app {

enum class WalkStep { Walking, Arrived, Failed };

// Where scripted input goes; the UI module fills these in.
struct InputBridge {
  // Presses a button as a finger would; why it could not (no such button, covered, off screen), empty when pressed.
  std::function<std::string(const std::string& name)> tap;
  // Taps the close button of the full-screen ad on the screen; unset, the ad is closed at the SDK (headless).
  std::function<void()> closeAd;
  std::function<void(float h, float v)> joystick;
  std::function<void()> release;
  // One frame of a walkTo line (first: its first frame): holds the joystick towards its target, or says it
  // arrived (or cannot walk).
  std::function<WalkStep(const ScriptAction& walk, bool first)> walk;
  // Writes an object to the trace.
  std::function<void(const std::string& name)> dump;
  // Types text into the active input field named name, after erasing its text when replace is set; false when
  // there is none.
  std::function<bool(const std::string& name, const std::string& text, bool replace)> type;
  // Puts the pointer at a screen point; aimAt keeps it on an object's screen point through the live camera,
  // frame after frame, until the next pointer or aimAt line.
  std::function<void(float x, float y)> pointer;
  std::function<void(const std::string& name)> aimAt;
  // Once a frame, before the frame's lines: keeps the aim on its object.
  std::function<void()> frame;
};

InputBridge& Input();

// Plays a script on a runner's clock; the headless and the window runners share it. Before each frame the runner
// hands it the clock: the lines due then are taken, input lines for that frame's Input phase (where a walk in
// progress steers too), the runner's own lines (pause, resume, quit, screenshot) for the runner. A walkTo line
// holds the lines after it until it arrives or times out; each of them then runs at its own "at" or in the frame
// after the walk ended, whichever is later.
class ScriptPlayer {
 public:
  ScriptPlayer(platform::Engine& engine, const std::vector<ScriptAction>& script);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Takes the lines due at clock. runner gets pause, resume, quit and screenshot lines; when it returns false
  // (quit) no more lines are taken.
  void TakeDue(double clock, const std::function<bool(const ScriptAction&)>& runner);
  // When the next line can come due: its "at", or the timeout of the walk holding it; infinity when none is left.
  double NextMoment() const;
  // The clock moved on without a frame (the app in the background): the walk may time out meanwhile.
  void Idle(double clock);

 private:
  void StepWalk();
  void EndWalk();

  platform::Engine& _engine;
  const std::vector<ScriptAction>& _script;
  size_t _next = 0;
  double _clock = 0;
  std::vector<ScriptAction> _inputs;  // waiting for this frame's Input phase
  std::optional<ScriptAction> _walk;  // the walkTo line in progress
  double _walkStarted = 0;
  bool _walkSteered = false;  // the walk in progress has had a frame
  platform::Engine::HookId _hook;
};

// Plays the script on the runner's clock (a screenshot line only warns: nothing is drawn). The UTC clock
// (platform::UtcClock) is pinned to the runner's clock from the start of the run and stays pinned where the run ended.
// Returns the process exit code.
int RunHeadless(platform::Engine& engine, const Options& options, const std::vector<ScriptAction>& script,
                const std::atomic<bool>& stop);

}  // namespace qorvin_app
