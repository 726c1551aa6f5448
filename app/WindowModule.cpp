// The window front end as the executable loads it: the entry points it looks up by name.

#include "app/WindowRunner.h"

extern "C" {

__attribute__((visibility("default"))) int qorvin_window_run(platform::Engine& engine,
                                                             const qorvin_app::Options& options,
                                                             const std::vector<qorvin_app::ScriptAction>& script,
                                                             const std::atomic<bool>& stop) {
  return qorvin_app::RunWindow(engine, options, script, stop);
}
}
