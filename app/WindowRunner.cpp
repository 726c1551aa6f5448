#include "app/WindowRunner.h"

#include <iostream>

#include "platform/engine/Log.h"

#if QV_HAS_WINDOW
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/WindowFrontEnd.h"
#endif

namespace qorvin_app {

#if QV_HAS_WINDOW

void RegisterWindowTypes() { platform::RegisterRenderTypes(); }

int RunWindow(platform::Engine& engine, const Options& options, const std::atomic<bool>& stop) {
  std::string error;
  auto frontEnd = platform::WindowFrontEnd::Open(platform::WindowFrontEndSettings{}, error);
  if (!frontEnd) {
    std::cerr << "qorvin: " << error << "\n";
    return 1;
  }
  if (!options.script.empty()) platform::Log::Warning("--script plays in headless runs only; the window ignores it");
  engine.Boot();
  if (!options.screenshot.empty()) frontEnd->ScreenshotAt(options.screenshot, options.screenshotAt.value_or(1.0));
  frontEnd->Run(stop, options.frames, options.seconds);
  if (!options.screenshot.empty() && !frontEnd->screenshotWritten()) {
    std::cerr << "qorvin: no screenshot was written to " << options.screenshot << "\n";
    return 1;
  }
  return 0;
}

#else

void RegisterWindowTypes() {}

int RunWindow(platform::Engine&, const Options&, const std::atomic<bool>&) {
  std::cerr << "qorvin: this build has no window front end (QV_BUILD_WINDOW is off); run with --headless\n";
  return 1;
}

#endif

}  // namespace qorvin_app
