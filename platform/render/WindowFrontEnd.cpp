/*
 * Ties the window to the engine: each Frame collects window events, steps the engine, and shows
 * what was drawn. HandleEvents acts at once on closing, focus, visibility and function keys, but
 * queues touches and typing in pending, which the Input hook hands to the router during the step.
 * The Render hook then draws the scene and the ad overlay through DrawAll, and drewThisFrame tells
 * Frame whether that happened. In the background the engine is not stepped; the missed time adds
 * up in absence. Run repeats Frame at the pace FramePacer sets.
 */
#include "platform/render/WindowFrontEnd.h"

#include <chrono>
#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/InputRouter.h"
#include "platform/render/MixerAudioBackend.h"
#include "platform/render/SceneDrawer.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

// Null when the current audio backend is not the mixer, as when sound is off or failed to open, so
// callers have to check.
MixerAudioBackend* Mixer() { return dynamic_cast<MixerAudioBackend*>(&GetAudioBackend()); }

}  // namespace

// The engine hooks capture a raw pointer to this object, so they must be removed before it is
// destroyed.
struct WindowFrontEnd::Impl {
  WindowFrontEndSettings settings;
  Engine* engine = nullptr;
  // Declared in the order they come up; they go down the other way (the GL context last).
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<SceneDrawer> drawer;
  AdOverlay overlay;
  InputRouter router{&overlay};
  std::vector<Engine::HookId> hooks;
  // Filled by Inject and emptied by the next HandleEvents, which puts these events after the real
  // ones.
  std::vector<WindowEvent> injected;
  std::vector<WindowEvent> pending;  // touches and typing waiting for the Input phase
  bool closed = false, focused = true, visible = true, background = false;
  bool drewThisFrame = false;
  // The link setting found at Open, put back by the destructor.
  bool launchBefore = false;
  double absence = 0;  // real time spent in the background, given to the first frame back
  int shots = 0;

  // pending holds from the request until the one attempt; written turns true on success alone.
  // Both false means nothing was asked for or the attempt failed.
  struct Screenshot {
    std::string file;
    double at = 0;
    bool pending = false;
    bool written = false;
  } shot;

  int width() const { return window->width(); }
  int height() const { return window->height(); }
  // Window events count y down from the top, the router counts it up from the bottom: at height
  // 1000, y = 100 becomes 900.
  Vector2 ToScreen(const WindowEvent& e) const { return {e.x, static_cast<float>(height()) - e.y}; }

  // The overlay comes second so that it lies on top. Besides the Render hook, Frame, Capture and
  // the F12 key call this directly, so it must not depend on a running engine step.
  void DrawAll() {
    drawer->Draw(width(), height(), window->Now(), AdOverlay::OpaqueQuads(width(), height()));
    overlay.Draw(*renderer, width(), height());
    drewThisFrame = true;
  }

  void ApplyInput() {
    // The queue is taken over before dispatch, so whatever the router's calls set off cannot
    // disturb the loop. The clear puts the moved-from vector into a known state.
    auto events = std::move(pending);
    pending.clear();
    for (const WindowEvent& e : events) {
      switch (e.kind) {
        case WindowEvent::Kind::PointerDown:
          router.PointerDown(e.pointerId, ToScreen(e));
          break;
        case WindowEvent::Kind::PointerMove:
          router.PointerMove(e.pointerId, ToScreen(e));
          break;
        case WindowEvent::Kind::PointerUp:
          router.PointerUp(e.pointerId, ToScreen(e));
          break;
        case WindowEvent::Kind::Text:
          router.TypeText(e.text);
          break;
        case WindowEvent::Kind::Backspace:
          router.Backspace();
          break;
        case WindowEvent::Kind::Submit:
          router.Submit();
          break;
        default:
          break;
      }
    }
    router.SetKeyboardAxes(window->KeyboardAxes());
  }

  void HandleEvents() {
    std::vector<WindowEvent> events = window->Poll();
    events.insert(events.end(), std::make_move_iterator(injected.begin()), std::make_move_iterator(injected.end()));
    injected.clear();
    for (WindowEvent& e : events) {
      switch (e.kind) {
        case WindowEvent::Kind::Quit:
          closed = true;
          break;
        case WindowEvent::Kind::FocusLost:
          focused = false;
          break;
        case WindowEvent::Kind::FocusGained:
          focused = true;
          break;
        case WindowEvent::Kind::Hidden:
          visible = false;
          break;
        case WindowEvent::Kind::Shown:
          visible = true;
          break;
        // Nothing to do: the size is read afresh below on every call.
        case WindowEvent::Kind::Resized:
          break;
        case WindowEvent::Kind::Key:
          Key(e.text);
          break;
        default:
          pending.push_back(std::move(e));
          break;
      }
    }
    // Set before the engine steps, so the coming layout and drawing use the window's present size.
    Screen::SetSize(width(), height());
    UpdateBackground();
    const InputField* field = UiSystem::Get().focused.get();
    // Follows the focus as the last step left it: a field focused during this frame's step starts
    // getting typed text with the next frame.
    window->SetTextInput(field && field->isFocused());
  }

  void Key(const std::string& key) {
    if (key == "F1") {
      drawer->drawGizmos = !drawer->drawGizmos;
    } else if (key == "F12") {
      const std::string file = Application::persistentDataPath() + "/screenshot-" + std::to_string(++shots) + ".png";
      std::vector<uint8_t> rgba;
      int w = 0, h = 0;
      // Draws again because the back buffer's content is undefined after a swap, and keys are
      // handled before this frame has drawn anything.
      DrawAll();
      if (renderer->ReadPixels(rgba, w, h) && GlRenderer::SavePng(file, rgba, w, h))
        Log::Info("Screenshot written to " + file);
    }
  }

  void UpdateBackground() {
    // Both focus and visibility are needed to be active, so a restored window without the focus
    // stays in the background.
    const bool away = settings.pauseWhenInactive && (!focused || !visible);
    if (away == background) return;
    background = away;
    if (away) {
      // Touches in progress are cancelled before the engine pauses, as their release may never
      // arrive. Input queued in the same batch as the focus loss is dropped too.
      router.CancelAll();
      pending.clear();
    }
    if (MixerAudioBackend* mixer = Mixer()) mixer->SetSuspended(away);
    engine->Pause(away);
  }

  // Must run between drawing and the swap, while the back buffer still holds the frame. The slack
  // lets a clock at 0.99999994 count as 1 s.
  void TakeDueScreenshot() {
    // Game time is a sum of float steps: a hair of slack so a shot at 1 s is not put off a frame.
    if (!shot.pending || !drewThisFrame || static_cast<double>(Time::time()) + 1e-6 < shot.at) return;
    // Cleared before the attempt, so a failed write is logged once and not tried again on later
    // frames.
    shot.pending = false;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (renderer->ReadPixels(rgba, w, h) && GlRenderer::SavePng(shot.file, rgba, w, h)) {
      shot.written = true;
      Log::Info("Screenshot written to " + shot.file);
    } else {
      Log::Error("Cannot write the screenshot to " + shot.file);
    }
  }
};

WindowFrontEnd::WindowFrontEnd() : _impl(std::make_unique<Impl>()) {}

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(const WindowFrontEndSettings& settings, std::string& error) {
  Engine* engine = Engine::TryCurrent();
  if (!engine) {
    error = "the window front end needs an engine";
    return nullptr;
  }
  // The window comes before the renderer, whose Init needs a current GL context. Up to here a
  // failure just returns: no hook, sound, ad or link setting has been touched yet, and the locals
  // go in reverse order, renderer first.
  auto window = Window::Open(settings.title, settings.width, settings.height, error);
  if (!window) return nullptr;
  auto renderer = std::make_unique<GlRenderer>();
  if (!renderer->Init(error)) return nullptr;

  auto fe = std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd());
  Impl& m = *fe->_impl;
  m.settings = settings;
  m.engine = engine;
  m.window = std::move(window);
  m.renderer = std::move(renderer);
  m.drawer = std::make_unique<SceneDrawer>(*m.renderer);
  Screen::SetSize(m.width(), m.height());

  if (settings.sound) {
    std::string why;
    if (auto mixer = MixerAudioBackend::Open(why))
      SetAudioBackend(std::move(mixer));
    else
      Log::Warning("No sound: " + why + "; the game plays silently");
  }
  // A shown ad waits for its close button, as on a phone.
  AdNetworkSettings ads = Sdk::defaultAdNetwork();
  ads.autoClose = false;
  Sdk::SetDefaultAdNetwork(ads);
  m.launchBefore = UrlOpener::launchEnabled();
  UrlOpener::SetLaunchEnabled(settings.openLinks);

  // Impl lives on the heap, so this pointer stays good when the returned unique_ptr is moved.
  Impl* impl = &m;
  m.hooks.push_back(engine->AddHook(Phase::Input, [impl] { impl->ApplyInput(); }));
  // After the UI's own layout pass in the same phase.
  m.hooks.push_back(engine->AddHook(
      Phase::Render, [impl] { impl->DrawAll(); }, 1000));
  return fe;
}

WindowFrontEnd::~WindowFrontEnd() {
  Impl& m = *_impl;
  // If another engine is current, or none, the stored pointer may no longer be valid, so the
  // router and the hooks are left alone.
  if (Engine::TryCurrent() == m.engine && m.engine) {
    m.router.CancelAll();
    for (Engine::HookId id : m.hooks) m.engine->RemoveHook(id);
  }
  UrlOpener::SetLaunchEnabled(m.launchBefore);
}

void WindowFrontEnd::Frame(double realDelta) {
  Impl& m = *_impl;
  m.drewThisFrame = false;
  m.HandleEvents();
  if (m.background) {
    // No frame runs in the background; the first one back gets the whole absence.
    m.absence += realDelta;
    // Still drawn, so the window keeps showing the scene at its present size.
    m.DrawAll();
  } else {
    // After 40 background frames of 0.05 s, the first step back gets its own delta plus 2 s.
    m.engine->Step(realDelta + m.absence);
    m.absence = 0;
    // Covers a step in which the Render hook did not run; otherwise the swap would show an
    // undefined buffer.
    if (!m.drewThisFrame) m.DrawAll();
    m.TakeDueScreenshot();
  }
  m.window->Swap();
}

// The refresh rate is read once, so moving the window to another display keeps the old period. The
// window must outlive the pacer.
FramePacer::FramePacer(Window& window)
    : _window(window),
      _period(1.0 / static_cast<double>(window.refreshRate())),
      _start(window.Now()),
      _frameStart(_start) {}

double FramePacer::Begin() {
  const double now = _window.Now();
  // No earlier frame exists to measure from, so the first one is given a display period: about
  // 0.0167 s at 60 Hz.
  const double delta = _first ? _period : now - _frameStart;
  _first = false;
  _frameStart = now;
  return delta;
}

void FramePacer::End(bool inBackground) {
  // A sleep under half a millisecond would overshoot by more than it waits.
  const double rest = (inBackground ? 0.05 : _period) - (_window.Now() - _frameStart);
  if (rest > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
}

void WindowFrontEnd::Run(const std::atomic<bool>& stop, std::optional<long> frames, std::optional<double> seconds) {
  Impl& m = *_impl;
  FramePacer pacer(*m.window);
  for (long count = 0; !stop.load() && !m.closed && !m.engine->quitRequested(); ++count) {
    // Checked before Begin, so a bound of 0 runs no frame. Background frames count as well.
    if (frames && count >= *frames) break;
    const double delta = pacer.Begin();
    // Has to follow Begin, which moves the pacer's clock to the current frame.
    if (seconds && pacer.clock() >= *seconds) break;
    Frame(delta);
    pacer.End(m.background);
  }
}

void WindowFrontEnd::Inject(const WindowEvent& event) { _impl->injected.push_back(event); }

void WindowFrontEnd::InjectTap(float x, float y, int pointerId) {
  WindowEvent down;
  down.kind = WindowEvent::Kind::PointerDown;
  down.x = x;
  down.y = y;
  down.pointerId = pointerId;
  WindowEvent up = down;
  up.kind = WindowEvent::Kind::PointerUp;
  // Both land in the same batch in this order, so the router sees the press and the release within
  // one Input phase.
  Inject(down);
  Inject(up);
}

void WindowFrontEnd::ScreenshotAt(std::string file, double gameSeconds) {
  // Replaces a request still waiting and resets written, so there is one screenshot at a time.
  _impl->shot = Impl::Screenshot{std::move(file), gameSeconds, true, false};
}

bool WindowFrontEnd::screenshotWritten() const { return _impl->shot.written; }
bool WindowFrontEnd::screenshotPending() const { return _impl->shot.pending; }

bool WindowFrontEnd::Capture(std::vector<uint8_t>& rgba, int& width, int& height) {
  // Drawn and read back without a swap, so the window itself does not change.
  _impl->DrawAll();
  return _impl->renderer->ReadPixels(rgba, width, height);
}

// Set by a Quit event and never reset, so a later Run returns without a frame.
bool WindowFrontEnd::closed() const { return _impl->closed; }
bool WindowFrontEnd::inBackground() const { return _impl->background; }
int WindowFrontEnd::width() const { return _impl->width(); }
int WindowFrontEnd::height() const { return _impl->height(); }
Window& WindowFrontEnd::window() { return *_impl->window; }
SceneDrawer& WindowFrontEnd::drawer() { return *_impl->drawer; }

}  // namespace platform
