#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace platform {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  Uint64 start = 0;
};

std::unique_ptr<Window> Window::Open(const std::string& title, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless where there is no display";
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  int h = 960;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200) h = std::min(1280, usable.h * 9 / 10);
  const int w = h * 9 / 16;
  auto win = std::unique_ptr<Window>(new Window());
  win->_impl = std::make_unique<Impl>();
  win->_impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win->_impl->window) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    SDL_Quit();
    return nullptr;
  }
  win->_impl->context = SDL_GL_CreateContext(win->_impl->window);
  if (!win->_impl->context) {
    error = std::string("cannot create an OpenGL 3.3 context (") + SDL_GetError() + ")";
    SDL_DestroyWindow(win->_impl->window);
    win->_impl->window = nullptr;
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_SetSwapInterval(1);
  win->_impl->start = SDL_GetPerformanceCounter();
  return win;
}

Window::~Window() {
  if (!_impl) return;
  if (_impl->context) SDL_GL_DeleteContext(_impl->context);
  if (_impl->window) SDL_DestroyWindow(_impl->window);
  IMG_Quit();
  SDL_Quit();
}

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

std::vector<WindowEvent> Window::Poll() {
  std::vector<WindowEvent> out;
  int ww = 1, wh = 1;
  SDL_GetWindowSize(_impl->window, &ww, &wh);
  const float sx = static_cast<float>(width()) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(height()) / static_cast<float>(std::max(wh, 1));
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.push_back({WindowEvent::Kind::Quit});
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          out.push_back({WindowEvent::Kind::PointerDown, e.button.x * sx, e.button.y * sy});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          out.push_back({WindowEvent::Kind::PointerMove, e.motion.x * sx, e.motion.y * sy});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          out.push_back({WindowEvent::Kind::PointerUp, e.button.x * sx, e.button.y * sy});
        break;
      case SDL_FINGERDOWN:
        out.push_back({WindowEvent::Kind::PointerDown, e.tfinger.x * width(), e.tfinger.y * height()});
        break;
      case SDL_FINGERMOTION:
        out.push_back({WindowEvent::Kind::PointerMove, e.tfinger.x * width(), e.tfinger.y * height()});
        break;
      case SDL_FINGERUP:
        out.push_back({WindowEvent::Kind::PointerUp, e.tfinger.x * width(), e.tfinger.y * height()});
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back({WindowEvent::Kind::FocusLost});
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back({WindowEvent::Kind::FocusGained});
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            out.push_back({WindowEvent::Kind::Hidden});
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            out.push_back({WindowEvent::Kind::Shown});
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.push_back({WindowEvent::Kind::Resized});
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

Vector2 Window::KeyboardAxes() const {
  const Uint8* k = SDL_GetKeyboardState(nullptr);
  Vector2 a{0.f, 0.f};
  if (k[SDL_SCANCODE_LEFT] || k[SDL_SCANCODE_A]) a.x -= 1.f;
  if (k[SDL_SCANCODE_RIGHT] || k[SDL_SCANCODE_D]) a.x += 1.f;
  if (k[SDL_SCANCODE_UP] || k[SDL_SCANCODE_W]) a.y += 1.f;
  if (k[SDL_SCANCODE_DOWN] || k[SDL_SCANCODE_S]) a.y -= 1.f;
  const float len = glm::length(a);
  return len > 1.f ? a / len : a;
}

void Window::Swap() { SDL_GL_SwapWindow(_impl->window); }

double Window::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - _impl->start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace platform
