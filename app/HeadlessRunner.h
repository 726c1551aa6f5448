#pragma once
// Runs the game without a window on a deterministic clock of 60 frames a second.

#include <atomic>
#include <functional>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"
#include "platform/engine/Engine.h"

namespace qorvin_app {

// Where scripted input goes; the UI module fills these in.
struct InputBridge {
  std::function<bool(const std::string& name)> tap;
  std::function<void(float h, float v)> joystick;
  std::function<void()> release;
};

InputBridge& Input();

// Returns the process exit code.
int RunHeadless(platform::Engine& engine, const Options& options, const std::vector<ScriptAction>& script,
                const std::atomic<bool>& stop);

}  // namespace qorvin_app
