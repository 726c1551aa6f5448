#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, and its input as plain events.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace platform {

struct WindowEvent {
  enum class Kind {
    Quit,
    PointerDown,
    PointerMove,
    PointerUp,
    FocusLost,
    FocusGained,
    Hidden,
    Shown,
    Resized,
    Text,  // typed characters (text holds them, UTF-8)
    Backspace,
    Submit,  // Return or Enter
    Key,     // any other key going down (text holds SDL's key name, "F1", "Escape")
  };
  Kind kind = Kind::Quit;
  float x = 0, y = 0;  // pixels of the drawable, origin at the top left
  int pointerId = 0;   // 0 for the mouse, a finger's own number for touches
  std::string text;
};

class Window {
 public:
  // A portrait window of a phone's 9:16 shape scaled to fit the screen; null with error when there is no display.
  static std::unique_ptr<Window> Open(const std::string& title, std::string& error);
  // A window of this size in screen points (tests); 0 x 0 is the phone shape above.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
  // True when a window could open here; why says what is missing.
  static bool DisplayAvailable(std::string& why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int width() const;
  int height() const;
  // The display's refresh rate in Hz (60 when the display does not say).
  int refreshRate() const;
  std::vector<WindowEvent> Poll();
  // Waits up to timeout seconds for an event (the loop idles like this in the background).
  void Wait(double timeoutSeconds);
  // Arrow keys and WASD as joystick axes in [-1, 1].
  Vector2 KeyboardAxes() const;
  // Typed text arrives as Text events only while this is on (a text input has the focus).
  void SetTextInput(bool on);
  void Swap();
  // Seconds since the window opened, from the real clock.
  double Now() const;

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
