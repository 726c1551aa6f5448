#pragma once
// The one place that knows every module: registers their types and start-up hooks, and applies options.

#include <string>

#include "app/Options.h"

namespace qorvin_app {

// Applies module options before the engine starts (false with error for a bad value).
bool ConfigureModules(const Options& options, std::string& error);
// Registers every component type, resource kind and start-up hook, and wires scripted input.
void RegisterModules();
// After the quit step: lets modules finish (the HTTP client drains what is in flight).
void ShutdownModules();
// What the modules add to --help (the --ads form).
std::string ModulesHelpText();

}  // namespace qorvin_app
