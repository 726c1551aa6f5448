#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, and its input as plain events.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace platform {

struct WindowEvent {
  enum class Kind { Quit, PointerDown, PointerMove, PointerUp, FocusLost, FocusGained, Hidden, Shown, Resized };
  Kind kind;
  float x = 0, y = 0;  // pixels of the drawable, origin at the top left
};

class Window {
 public:
  // A portrait window of a phone's 9:16 shape scaled to fit the screen; null with error when there is no display.
  static std::unique_ptr<Window> Open(const std::string& title, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int width() const;
  int height() const;
  std::vector<WindowEvent> Poll();
  // Arrow keys and WASD as joystick axes in [-1, 1].
  Vector2 KeyboardAxes() const;
  void Swap();
  // Seconds since the window opened, from the real clock.
  double Now() const;

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
