/*
 * Steps the registered particle systems once a frame from a render hook, then runs the stop
 * actions of those that finished. Systems join and leave through Add and Remove as they are
 * enabled and disabled, even in the middle of a pass.
 */
#include "platform/fx/detail/FxRuntime.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/fx/ParticleSystem.h"

namespace platform {

FxRuntime::FxRuntime() {
  Engine& e = Engine::Current();
  // After LateUpdate and the camera rig (-100), before anything draws.
  _particleHook = e.AddHook(
      Phase::Render, [this] { Update(Time::deltaTime()); }, -50);
  _gizmoHook = e.AddHook(
      Phase::Render, [] { Gizmos::Collect(); }, -40);
}

FxRuntime::~FxRuntime() {
  for (ParticleSystem* s : _systems)
    if (s) s->_stopPending = false;
}

FxRuntime* FxRuntime::Find() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindService<FxRuntime>() : nullptr;
}

void FxRuntime::Add(ParticleSystem& system) {
  if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) _systems.push_back(&system);
}

void FxRuntime::Remove(ParticleSystem& system) {
  auto it = std::find(_systems.begin(), _systems.end(), &system);
  if (it == _systems.end()) return;
  // A system that goes during the pass leaves a hole, so the pass's indices stay true; the hole closes after.
  if (_stepping)
    *it = nullptr;
  else
    _systems.erase(it);
}

void FxRuntime::Update(float deltaTime) {
  _stepping = true;
  // The count is fixed up front, so a system added during the stepping is first simulated in the
  // next update.
  const size_t n = _systems.size();
  for (size_t i = 0; i < n; ++i)
    if (ParticleSystem* s = _systems[i]) s->Simulate(deltaTime);
  RunStopActions();
  _stepping = false;
  _systems.erase(std::remove(_systems.begin(), _systems.end(), nullptr), _systems.end());
}

void FxRuntime::RunStopActions() {
  // The size is read anew each round, because a callback may enable further systems and grow the
  // list.
  for (size_t i = 0; i < _systems.size(); ++i) {
    ParticleSystem* s = _systems[i];
    if (!s || !s->_stopPending) continue;
    switch (s->_main.stopAction) {
      case ParticleSystemStopAction::None:
        s->_stopPending = false;
        break;
      case ParticleSystemStopAction::Disable:
        s->_stopPending = false;
        s->gameObject().SetActive(false);
        break;
      case ParticleSystemStopAction::Destroy:
        // An effect goes once every system below it has finished too.
        if (!s->IsAlive(true)) {
          s->_stopPending = false;
          Engine::Current().Destroy(&s->gameObject());
        }
        // While a system below is alive the flag stays set, so the check is made again next frame.
        break;
      case ParticleSystemStopAction::Callback: {
        s->_stopPending = false;
        // Calls a copy, so the function stays valid even if it replaces onStopped while running.
        auto callback = s->onStopped;
        if (callback) callback();
        break;
      }
    }
  }
}

}  // namespace platform
