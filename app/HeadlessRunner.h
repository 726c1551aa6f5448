#pragma once
// Runs the game without a window on a deterministic clock of 60 frames a second.

#include <atomic>
#include <functional>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"
#include "platform/engine/Engine.h"

namespace qorvin_app {

enum class WalkStep { Walking, Arrived, Failed };

// Where scripted input goes; the UI module fills these in.
struct InputBridge {
  std::function<bool(const std::string& name)> tap;
  std::function<void(float h, float v)> joystick;
  std::function<void()> release;
  // One frame of a walkTo line: holds the joystick towards its target, or says it arrived (or cannot walk).
  std::function<WalkStep(const ScriptAction& walk)> walk;
  // Writes an object to the trace.
  std::function<void(const std::string& name)> dump;
  // Types text into the active input field named name; false when there is none.
  std::function<bool(const std::string& name, const std::string& text)> type;
  // Puts the pointer at a screen point; aimAt keeps it on an object's screen point through the live camera,
  // frame after frame, until the next pointer or aimAt line.
  std::function<void(float x, float y)> pointer;
  std::function<void(const std::string& name)> aimAt;
  // Once a frame, before the frame's lines: keeps the aim on its object.
  std::function<void()> frame;
};

InputBridge& Input();

// Plays the script on the runner's clock. A walkTo line holds the lines after it until it arrives or times out;
// each of them then runs at its own "at" or in the frame after the walk ended, whichever is later.
// The UTC clock (platform::UtcClock) is pinned to the runner's clock from the start of the run and stays pinned
// where the run ended. Returns the process exit code.
int RunHeadless(platform::Engine& engine, const Options& options, const std::vector<ScriptAction>& script,
                const std::atomic<bool>& stop);

}  // namespace qorvin_app
