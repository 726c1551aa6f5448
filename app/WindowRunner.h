#pragma once
// Runs the game in its window on the real clock (the default front end).

#include <atomic>

#include "app/Options.h"
#include "platform/engine/Engine.h"

namespace qorvin_app {

// Registers the component types only the window front end brings (before anything loads).
void RegisterWindowTypes();

// Opens the window, boots the engine and runs frames until the window closes, the app quits or stop is set;
// --frames, --seconds and --screenshot apply. Returns the exit code: 1, with the reason on standard error,
// when no window can open (no display).
int RunWindow(platform::Engine& engine, const Options& options, const std::atomic<bool>& stop);

}  // namespace qorvin_app
