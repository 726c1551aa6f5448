#include "game/base/QVBehaviour.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui/Screen.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin {

Tessarel::QVManager* QVBehaviour::qvManager() { return QVMANAGER.get(); }
void QVBehaviour::set_qvManager(Tessarel::QVManager* /*value*/) {}

void QVBehaviour::Awake() {
  if (!QVMANAGER) QVMANAGER = Tessarel::QVManager::instance;
}

void QVBehaviour::OnApplicationQuit() { isQuitting = true; }

void QVBehaviour::OnDestroy() {
  // An inactive component never hears the quit step, so the engine's own flag counts too.
  const platform::Engine* engine = platform::Engine::TryCurrent();
  if (isQuitting || (engine && engine->quitting())) return;
  OnDestroyNotQuitting();
}

void QVBehaviour::InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme) {
  StartCoroutine(_InvokeCallback(delay, std::move(lambda), unscaleTIme));
}

platform::Routine QVBehaviour::_InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme) {
  // The engine never resumes a routine in the frame it waited in, so even a delay of 0 lands on a later frame.
  if (unscaleTIme)
    co_await platform::RealSeconds{delay};
  else
    co_await platform::Seconds{delay};
  if (lambda) lambda();
}

namespace {
// Set and alive, read without the target's type.
template <class T>
bool Alive(const platform::Ref<T>& ref) {
  return ref.life() && ref.life()->object;
}
}  // namespace

bool QVBehaviour::IsInit() {
  return Alive(GAME) && Alive(DATAMANAGER) && Alive(RESOURCESMANAGER) && Alive(PLAYER) && Alive(CAM);
}

float QVBehaviour::ScreenScaleW() { return static_cast<float>(platform::Screen::width()) / 1248.f; }
float QVBehaviour::ScreenScaleH() { return static_cast<float>(platform::Screen::height()) / 2688.f; }

}  // namespace Qorvin
