/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's event queue into plain
 * WindowEvent values. Window::Open first brings SDL's video up through StartVideo, then sets the
 * context attributes, creates the window and its context, and starts the clock that Now reads.
 * After that a loop calls Poll for input, draws, and calls Swap; refreshRate and Wait help it keep
 * pace. Sizes and pointer positions leave here in drawable pixels, while SDL takes and reports the
 * window's own size in screen points.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

// Keeps SDL's types out of Window.h. start is a raw performance-counter reading, not seconds.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  Uint64 start = 0;
};

namespace {

// SDL falls back to its off-screen drivers when there is no display: nobody would see that window.
bool IsHeadlessDriver(const char* driver) {
  // No driver at all counts as headless. An off-screen driver does too, unless SDL_VIDEODRIVER
  // names that very driver: with SDL_VIDEODRIVER=offscreen and driver "offscreen" the answer is
  // false, so a test can open a window nobody sees.
  if (!driver) return true;
  const std::string d = driver;
  if (d != "offscreen" && d != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return !(asked && d == asked);
}

// A variable that is set but empty counts as unset. When both are set, the text names DISPLAY
// alone: DISPLAY=:0 gives "cannot reach DISPLAY=:0".
std::string NoDisplayText() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string why = "DISPLAY and WAYLAND_DISPLAY are not set";
  if ((x && *x) || (wayland && *wayland))
    why = std::string("cannot reach ") +
          (x && *x ? "DISPLAY=" + std::string(x) : "WAYLAND_DISPLAY=" + std::string(wayland));
  return "no display to open a window on (" + why + "); run with --headless";
}

// One mask for both init and quit, so that SDL's per-subsystem reference counts stay balanced when
// StartVideo backs out of an attempt.
constexpr Uint32 kSystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

// Once a window opened, SDL's video stays up until the process ends: shutting it closes the display, which
// unloads Mesa's driver together with allocations it keeps for the life of the process (the sanitizer build
// would report them lost), and the next window opens quicker.
bool StartVideo(std::string& error) {
  static bool started = false;
  if (started) return true;
  // A display that is named but does not answer may be a server still starting or briefly swamped: a few tries
  // before giving up on it.
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Five tries with 200 ms between them add at most 800 ms of sleep. With no display named there
  // is nothing to wait for, so one try decides.
  const int tries = (x && *x) || (wayland && *wayland) ? 5 : 1;
  for (int attempt = 1;; ++attempt) {
    // An outright SDL error ends the attempt at once; what gets retried is a fallback to an
    // off-screen driver.
    if (SDL_InitSubSystem(kSystems) != 0) {
      error =
          std::string("cannot open a window (") + SDL_GetError() + "); run with --headless where there is no display";
      return false;
    }
    if (!IsHeadlessDriver(SDL_GetCurrentVideoDriver())) break;
    // SDL picks its driver when video starts. Without this quit the next init would merely raise
    // the reference count and keep the off-screen driver.
    SDL_QuitSubSystem(kSystems);
    if (attempt == tries) {
      error = NoDisplayText();
      return false;
    }
    SDL_Delay(200);
  }
  started = true;
  return true;
}

}  // namespace

// A single probe without StartVideo's retries. The init is paired with a quit, and SDL counts
// references, so probing while a window is open leaves its video running. why is written just when
// the answer is false.
bool Window::DisplayAvailable(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("cannot reach a display (") + SDL_GetError() + ")";
    return false;
  }
  const bool ok = !IsHeadlessDriver(SDL_GetCurrentVideoDriver());
  if (!ok) why = NoDisplayText();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

std::unique_ptr<Window> Window::Open(const std::string& title, std::string& error) { return Open(title, 0, 0, error); }

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
  if (!StartVideo(error)) return nullptr;
  IMG_Init(IMG_INIT_PNG);
  // SDL reads these attributes while creating the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  // Unless told otherwise, a phone-shaped window: 9:16, nine tenths of the screen's usable height, 1280 at most.
  int w = width, h = height;
  // One missing dimension is enough to replace both. A usable height of 1080 gives h = 972 and w =
  // 546 (integer division); a height of 1600 gives 1440, capped to 1280 by 720. If SDL cannot
  // tell, or reports 200 or less, the window is 540 by 960.
  if (w <= 0 || h <= 0) {
    h = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200) h = std::min(1280, usable.h * 9 / 10);
    w = h * 9 / 16;
  }
  // The constructor is private, which rules out std::make_unique here.
  auto win = std::unique_ptr<Window>(new Window());
  win->_impl = std::make_unique<Impl>();
  win->_impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win->_impl->window) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    IMG_Quit();
    // With _impl gone the destructor returns early, so IMG_Quit is not called a second time.
    win->_impl.reset();
    return nullptr;
  }
  win->_impl->context = SDL_GL_CreateContext(win->_impl->window);
  if (!win->_impl->context) {
    error = std::string("cannot create an OpenGL 3.3 context (") + SDL_GetError() + ")";
    SDL_DestroyWindow(win->_impl->window);
    IMG_Quit();
    // As above, and the destructor must not destroy the same SDL window again either.
    win->_impl.reset();
    return nullptr;
  }
  // Asks for Swap to wait for the display. The result is not checked, since a driver may refuse;
  // FramePacer sleeps out whatever time is left.
  SDL_GL_SetSwapInterval(1);
  SDL_StopTextInput();  // typed text only while a text input has the focus
  win->_impl->start = SDL_GetPerformanceCounter();
  return win;
}

// The context goes before the window it was made for. SDL's video subsystem stays up, as
// StartVideo explains.
Window::~Window() {
  if (!_impl) return;
  if (_impl->context) SDL_GL_DeleteContext(_impl->context);
  if (_impl->window) SDL_DestroyWindow(_impl->window);
  IMG_Quit();
}

// Drawable pixels, which on a HiDPI display outnumber the screen points given to Open.
int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  return h;
}

namespace {

// Fingers get their own pointer numbers, clear of the mouse's 0.
int FingerPointer(SDL_FingerID finger) { return 1 + static_cast<int>(static_cast<uint64_t>(finger) & 0x3fffffff); }

}  // namespace

// Empties SDL's queue and returns the events in the order they came. It also pumps SDL, which
// refreshes the key states KeyboardAxes reads.
std::vector<WindowEvent> Window::Poll() {
  std::vector<WindowEvent> out;
  int ww = 1, wh = 1;
  SDL_GetWindowSize(_impl->window, &ww, &wh);
  // Pixels per point: a window 540 points wide with a 1080-pixel drawable gives 2, so a click at x
  // = 100 is reported at 200. The max keeps a zero-sized window from dividing by zero.
  const float sx = static_cast<float>(width()) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(height()) / static_cast<float>(std::max(wh, 1));
  const auto pointer = [&](WindowEvent::Kind kind, float x, float y, int id) {
    WindowEvent ev;
    ev.kind = kind;
    ev.x = x;
    ev.y = y;
    ev.pointerId = id;
    out.push_back(std::move(ev));
  };
  const auto simple = [&](WindowEvent::Kind kind, std::string text = {}) {
    WindowEvent ev;
    ev.kind = kind;
    ev.text = std::move(text);
    out.push_back(std::move(ev));
  };
  // Mouse positions come in window points and are scaled to drawable pixels (a HiDPI window has more); the mouse
  // events SDL makes up from touches are left out, as the finger events already carry them.
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        simple(WindowEvent::Kind::Quit);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          pointer(WindowEvent::Kind::PointerDown, e.button.x * sx, e.button.y * sy, 0);
        break;
      // Motion is passed on whether or not a button is held, so a PointerMove can come without a
      // PointerDown before it.
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          pointer(WindowEvent::Kind::PointerMove, e.motion.x * sx, e.motion.y * sy, 0);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          pointer(WindowEvent::Kind::PointerUp, e.button.x * sx, e.button.y * sy, 0);
        break;
      case SDL_FINGERDOWN:
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // drawable size and not by sx and sy: 0.5 on a 1080-pixel width is 540.
        pointer(WindowEvent::Kind::PointerDown, e.tfinger.x * width(), e.tfinger.y * height(),
                FingerPointer(e.tfinger.fingerId));
        break;
      case SDL_FINGERMOTION:
        pointer(WindowEvent::Kind::PointerMove, e.tfinger.x * width(), e.tfinger.y * height(),
                FingerPointer(e.tfinger.fingerId));
        break;
      case SDL_FINGERUP:
        pointer(WindowEvent::Kind::PointerUp, e.tfinger.x * width(), e.tfinger.y * height(),
                FingerPointer(e.tfinger.fingerId));
        break;
      case SDL_TEXTINPUT:
        simple(WindowEvent::Kind::Text, e.text.text);
        break;
      case SDL_KEYDOWN:
        // Backspace and Enter repeat while held, as typing expects. Other keys report the first
        // press and drop the repeats, so holding F12 asks for one screenshot.
        if (e.key.keysym.sym == SDLK_BACKSPACE)
          simple(WindowEvent::Kind::Backspace);
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          simple(WindowEvent::Kind::Submit);
        else if (!e.key.repeat)
          simple(WindowEvent::Kind::Key, SDL_GetKeyName(e.key.keysym.sym));
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            simple(WindowEvent::Kind::FocusLost);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            simple(WindowEvent::Kind::FocusGained);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            simple(WindowEvent::Kind::Hidden);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            simple(WindowEvent::Kind::Shown);
            break;
          // SIZE_CHANGED covers changes made by the program as well as by the user, where SDL's
          // RESIZED covers just the latter.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            simple(WindowEvent::Kind::Resized);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return out;
}

void Window::Wait(double timeoutSeconds) {
  // Passing no event buffer leaves the event in the queue for the next Poll. The wait is at least
  // 1 ms, even for a timeout of 0.0004 s, which truncates to 0.
  SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(timeoutSeconds * 1000.0)));
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  // SDL returns a negative index on failure; the first display is then asked. The result is above
  // zero in either case, and FramePacer relies on that when it divides by it.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(_impl->window));
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

void Window::SetTextInput(bool on) {
  // The front end calls this once a frame, so an unchanged state returns without restarting SDL's
  // text input.
  if (on == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

Vector2 Window::KeyboardAxes() const {
  const Uint8* k = SDL_GetKeyboardState(nullptr);
  // Letters belong to the text input while one has the focus.
  const bool letters = SDL_IsTextInputActive() != SDL_TRUE;
  Vector2 a{0.f, 0.f};
  // Scancodes name positions on the keyboard, so the WASD block stays in place on other layouts.
  // Opposite keys cancel out to 0.
  if (k[SDL_SCANCODE_LEFT] || (letters && k[SDL_SCANCODE_A])) a.x -= 1.f;
  if (k[SDL_SCANCODE_RIGHT] || (letters && k[SDL_SCANCODE_D])) a.x += 1.f;
  if (k[SDL_SCANCODE_UP] || (letters && k[SDL_SCANCODE_W])) a.y += 1.f;
  if (k[SDL_SCANCODE_DOWN] || (letters && k[SDL_SCANCODE_S])) a.y -= 1.f;
  const float len = glm::length(a);
  // Keeps diagonals no faster than straight moves: right and up give (1, 1) with length 1.41,
  // scaled to about (0.71, 0.71). The zero vector is returned as it is, never divided.
  return len > 1.f ? a / len : a;
}

void Window::Swap() { SDL_GL_SwapWindow(_impl->window); }

double Window::Now() const {
  // The ticks are subtracted as integers before the conversion, so a large counter value costs no
  // precision.
  return static_cast<double>(SDL_GetPerformanceCounter() - _impl->start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace platform
