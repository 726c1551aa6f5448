// The executable's window runner: loads the front end (a module beside the executable, with SDL, OpenGL and what
// they need) only when a window opens, so a headless run never maps those libraries.

#include <dlfcn.h>

#include <filesystem>
#include <iostream>

#include "app/WindowRunner.h"
#include "platform/render/RegisterRenderTypes.h"

namespace qorvin_app {

namespace {

using RunFn = int (*)(platform::Engine&, const Options&, const std::vector<ScriptAction>&, const std::atomic<bool>&);

std::string ModulePath() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(QV_WINDOW_MODULE) : exe.parent_path() / QV_WINDOW_MODULE).string();
}

}  // namespace

void RegisterWindowTypes() { platform::RegisterRenderTypes(); }

int RunWindow(platform::Engine& engine, const Options& options, const std::vector<ScriptAction>& script,
              const std::atomic<bool>& stop) {
  const std::string path = ModulePath();
  // Never closed: the engine holds the module's components until it quits.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::cerr << "qorvin: cannot load the window front end " << path << ": " << dlerror() << "\n";
    return 1;
  }
  auto run = reinterpret_cast<RunFn>(dlsym(module, "qorvin_window_run"));
  if (!run) {
    std::cerr << "qorvin: " << path << " is not the window front end\n";
    return 1;
  }
  return run(engine, options, script, stop);
}

}  // namespace qorvin_app
