#pragma once
// The window front end of the current engine: the window and its drawing, touches and keys into the UI and the
// joystick, the ad overlay, sound, app pause on focus loss or minimising, screenshots. Open it before the engine
// boots (it installs the sound backend and the ad and link settings the first scene should see); close it before
// the engine goes. Tests drive it in-process: Frame() on a fixed clock, Inject() for synthetic clicks, Capture().

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Window.h"

namespace platform {

class SceneDrawer;

struct WindowFrontEndSettings {
  std::string title = "Qorvin";
  // Screen points; 0 x 0 is a phone's portrait shape fitted to the screen.
  int width = 0, height = 0;
  // SDL2_mixer sound (the silent backend stays when there is no sound device).
  bool sound = true;
  // Losing the focus or minimising sends the app to the background.
  bool pauseWhenInactive = true;
  // Links open in the desktop's browser.
  bool openLinks = true;
};

// The pace of frames on the real clock, for a loop that steps the front end itself: Begin() at the top of each
// frame gives the seconds it steps, End() after it sleeps out the rest of the display's period.
class FramePacer {
 public:
  explicit FramePacer(Window& window);
  // Starts a frame: one display period for the first, then the real time since the previous one started.
  double Begin();
  // Real seconds from the pacer's start to the start of the current frame.
  double clock() const { return _frameStart - _start; }
  // The swap waits for the display where it can; virtual displays do not, so the rest of the period is slept.
  // In the background nothing is drawn and a frame every 50 ms keeps the clock going.
  void End(bool inBackground);

 private:
  Window& _window;
  double _period, _start, _frameStart;
  bool _first = true;
};

class WindowFrontEnd {
 public:
  // Null with error when no window can open (no display, no OpenGL 3.3).
  static std::unique_ptr<WindowFrontEnd> Open(const WindowFrontEndSettings& settings, std::string& error);
  ~WindowFrontEnd();
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  // One frame: window events, then (unless the app is in the background) an engine step of realDelta seconds
  // that takes the touches and draws, then the due screenshot, then the swap.
  void Frame(double realDelta);
  // Frames on the real clock at the display's rate until the window closes, the app quits, stop is set or a
  // bound is reached (frames, or seconds of real time).
  void Run(const std::atomic<bool>& stop, std::optional<long> frames = {}, std::optional<double> seconds = {});

  // An event handled by the next frame as if the window had sent it (pixels of the drawable, origin top left).
  void Inject(const WindowEvent& event);
  // A tap there: pointer down and up, handled by the next frame.
  void InjectTap(float x, float y, int pointerId = 0);

  // Writes the frame drawn once game time reaches gameSeconds to a PNG, once; the run goes on.
  void ScreenshotAt(std::string file, double gameSeconds);
  // True once the screenshot was written; false before, or when it failed.
  bool screenshotWritten() const;
  bool screenshotPending() const;
  // Draws the scene as it stands and reads it back (top row first, RGBA), without stepping the engine.
  bool Capture(std::vector<uint8_t>& rgba, int& width, int& height);

  // The window was closed.
  bool closed() const;
  // The app is in the background (focus lost or minimised).
  bool inBackground() const;
  int width() const;
  int height() const;
  Window& window();
  SceneDrawer& drawer();

 private:
  WindowFrontEnd();
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
