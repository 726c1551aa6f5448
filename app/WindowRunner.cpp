/*
 * Opens the window first and boots the engine second, so a machine that cannot show a window gets
 * exit code 1 with the engine not booted, while a refused boot gives 2. One loop then paces
 * frames, hands due script lines to the window and tallies the pictures written, and that tally
 * decides the final exit code. Pauses travel as injected focus events and screenshots as captures,
 * both through the same front end. Builds with QV_HAS_WINDOW off keep the two public functions, as
 * a no-op and a refusal.
 */
#include "app/WindowRunner.h"

#include <algorithm>
#include <iostream>

#include "app/HeadlessRunner.h"
#include "platform/engine/Log.h"

#if QV_HAS_WINDOW
#include "platform/render/GlRenderer.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/WindowFrontEnd.h"
#include "platform/sdk/AdPlacement.h"
#endif

namespace qorvin_app {

#if QV_HAS_WINDOW

namespace {

// Draws the scene as it stands (the frame just shown) and writes it to a PNG.
bool WriteScreenshot(platform::WindowFrontEnd& frontEnd, const std::string& file) {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  // A failed capture skips the save, and both failures end in the same error and a false that the
  // caller counts.
  if (frontEnd.Capture(rgba, width, height) && platform::GlRenderer::SavePng(file, rgba, width, height)) {
    platform::Log::Info("Screenshot written to " + file);
    return true;
  }
  platform::Log::Error("Cannot write the screenshot to " + file);
  return false;
}

void SendFocus(platform::WindowFrontEnd& frontEnd, bool focused) {
  platform::WindowEvent e;
  e.kind = focused ? platform::WindowEvent::Kind::FocusGained : platform::WindowEvent::Kind::FocusLost;
  frontEnd.Inject(e);
}

}  // namespace

void RegisterWindowTypes() { platform::RegisterRenderTypes(); }

int RunWindow(platform::Engine& engine, const Options& options, const std::vector<ScriptAction>& script,
              const std::atomic<bool>& stop) {
  std::string error;
  auto frontEnd = platform::WindowFrontEnd::Open(platform::WindowFrontEndSettings{}, error);
  if (!frontEnd) {
    std::cerr << "qorvin: " << error << "\n";
    return 1;
  }
  // A scripted tap on the full-screen ad's close button goes in as the window's own tap, for its overlay to take.
  Input().closeAd = [&window = *frontEnd] {
    // The button's centre is flipped vertically for the window: at height 800, a centre at y 760
    // is tapped at 40.
    const platform::Vector2 at =
        platform::AdPlacement::FullscreenFor(window.width(), window.height()).closeButton.center();
    window.InjectTap(at.x, static_cast<float>(window.height()) - at.y);
  };
  // Declared after frontEnd, so it is destroyed first on every return below and the hook cannot
  // outlive the window it refers to.
  struct Unhook {
    ~Unhook() { Input().closeAd = nullptr; }
  } unhook;
  if (!engine.Boot()) {
    std::cerr << "qorvin: " << engine.startRefusal() << "\n";
    return 2;
  }
  if (!options.screenshot.empty()) frontEnd->ScreenshotAt(options.screenshot, options.screenshotAt.value_or(1.0));

  ScriptPlayer player(engine, script);
  platform::FramePacer pacer(frontEnd->window());
  long count = 0;
  bool paused = false;
  int unwritten = 0;
  long taken = 0;                  // screenshot lines reached
  std::vector<std::string> shots;  // screenshot lines due this frame
  while (!stop.load() && !frontEnd->closed() && !engine.quitRequested()) {
    // Checked before the frame, so a limit of 3 runs counts 0, 1 and 2, and a limit of 0 draws
    // nothing.
    if (options.frames && count >= *options.frames) break;
    const double delta = pacer.Begin();
    const double clock = pacer.clock();  // the run's clock: real time since the first frame, background included
    // Leaves before the script is asked, so lines that came due since the last frame are not
    // played.
    if (options.seconds && clock >= *options.seconds) break;

    bool quit = false;
    player.TakeDue(clock, [&](const ScriptAction& a) {
      switch (a.kind) {
        case ScriptAction::Kind::Pause:
        case ScriptAction::Kind::Resume: {
          const bool away = a.kind == ScriptAction::Kind::Pause;
          // Only a change of state sends an event: a second pause in a row, or a resume while
          // running, does nothing.
          if (away != paused) SendFocus(*frontEnd, !away);
          paused = away;
          break;
        }
        case ScriptAction::Kind::Screenshot:
          // Held back until the frame below has run, so the picture includes what this frame
          // changed.
          shots.push_back(a.name);
          ++taken;
          break;
        default:
          // Any other kind that reaches this callback ends the run.
          quit = true;
      }
      return !quit;
    });
    if (quit) {
      // Lines before the quit still get their picture of the scene as it stands.
      for (const std::string& file : shots) unwritten += !WriteScreenshot(*frontEnd, file);
      break;
    }

    frontEnd->Frame(delta);
    if (frontEnd->inBackground()) player.Idle(clock);
    for (const std::string& file : shots) unwritten += !WriteScreenshot(*frontEnd, file);
    shots.clear();
    ++count;
    pacer.End(frontEnd->inBackground());
  }
  if (!options.screenshot.empty() && !frontEnd->screenshotWritten()) {
    std::cerr << "qorvin: no screenshot was written to " << options.screenshot << "\n";
    return 1;
  }
  const long lines = std::count_if(script.begin(), script.end(),
                                   [](const ScriptAction& a) { return a.kind == ScriptAction::Kind::Screenshot; });
  // Failed writes and lines not reached add up: with 3 lines, 2 reached and 1 of those failed, 1 +
  // 3 - 2 gives 2 of 3.
  if (unwritten > 0 || taken < lines) {
    std::cerr << "qorvin: " << (unwritten + lines - taken) << " of " << lines
              << " scripted screenshots were not written (failed, or the run ended before their time)\n";
    return 1;
  }
  return 0;
}

#else

void RegisterWindowTypes() {}

int RunWindow(platform::Engine&, const Options&, const std::vector<ScriptAction>&, const std::atomic<bool>&) {
  std::cerr << "qorvin: this build has no window front end (QV_BUILD_WINDOW is off); run with --headless\n";
  return 1;
}

#endif

}  // namespace qorvin_app
