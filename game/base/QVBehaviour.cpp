#include "game/base/QVBehaviour.h"

#include <utility>

#include "game/flow/Game.h"
#include "game/flow/ResourcesManager.h"
#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "game/progress/DataManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Screen.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin {

Game* QVBehaviour::game() { return GAME.get(); }
DataManager* QVBehaviour::dataManager() { return DATAMANAGER.get(); }
ResourcesManager* QVBehaviour::resourcesManager() { return RESOURCESMANAGER.get(); }
Tessarel::QVManager* QVBehaviour::qvManager() { return QVMANAGER.get(); }
Player* QVBehaviour::player() { return PLAYER.get(); }
Cam* QVBehaviour::cam() { return CAM.get(); }
void QVBehaviour::set_game(Game* value) { GAME = value; }
void QVBehaviour::set_dataManager(DataManager* value) { DATAMANAGER = value; }
void QVBehaviour::set_resourcesManager(ResourcesManager* value) { RESOURCESMANAGER = value; }
void QVBehaviour::set_qvManager(Tessarel::QVManager* /*value*/) {}
void QVBehaviour::set_player(Player* value) { PLAYER = value; }
void QVBehaviour::set_cam(Cam* value) { CAM = value; }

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

bool QVBehaviour::IsInit() { return GAME && DATAMANAGER && RESOURCESMANAGER && PLAYER && CAM; }

float QVBehaviour::ScreenScaleW() { return static_cast<float>(platform::Screen::width()) / 1248.f; }
float QVBehaviour::ScreenScaleH() { return static_cast<float>(platform::Screen::height()) / 2688.f; }

}  // namespace Qorvin
