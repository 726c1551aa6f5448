#pragma once
// Runs the game in its window on the real clock (the default front end).

#include <atomic>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"
#include "platform/engine/Engine.h"

namespace qorvin_app {

// Registers the component types only the window front end brings (before anything loads).
void RegisterWindowTypes();

// Opens the window, boots the engine and runs frames until the window closes, the app quits or stop is set;
// --frames, --seconds and --screenshot apply. The script plays on the run's real clock (seconds since the first
// frame, the clock --seconds bounds); its pause and resume send the window's app to the background and back as a
// lost and regained focus would, and a screenshot line writes the frame drawn then. Returns the exit code: 1,
// with the reason on standard error, when no window can open (no display) or a screenshot was not written.
int RunWindow(platform::Engine& engine, const Options& options, const std::vector<ScriptAction>& script,
              const std::atomic<bool>& stop);

}  // namespace qorvin_app
