/*
 * Forwards a component's coroutines, delayed calls and enabling to the current engine, passing
 * itself as the owner. Transform and name come from its GameObject, so they need one to be
 * attached.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace platform {

Component::~Component() {
  // Uses TryCurrent because a component may be destroyed when no engine is current.
  if (Engine* e = Engine::TryCurrent()) e->Unregister(*this);
}

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }

void Component::SetEnabled(bool enabled) { Engine::Current().SetComponentEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const {
  // The flags are tested first, so _gameObject, null by default, is followed only for an awake
  // component that is not destroyed.
  return _enabled && _awoken && !_destroyed && _gameObject->activeInHierarchy() && !_gameObject->isInert();
}

const std::string& Component::typeName() const {
  static const std::string none;
  return _typeName ? *_typeName : none;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Engine::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) { Engine::Current().StopRoutine(*this, handle); }
void Component::StopAllCoroutines() { Engine::Current().StopRoutines(*this); }

void Component::Invoke(std::function<void()> call, float delay, bool realTime) {
  // The last argument is the repeat rate, zero for a one-off call; InvokeRepeating passes its own.
  Engine::Current().AddInvoke(*this, "", std::move(call), delay, realTime, 0.f);
}
void Component::Invoke(const std::string& name, std::function<void()> call, float delay, bool realTime) {
  Engine::Current().AddInvoke(*this, name, std::move(call), delay, realTime, 0.f);
}
void Component::InvokeRepeating(const std::string& name, std::function<void()> call, float delay, float repeatRate) {
  Engine::Current().AddInvoke(*this, name, std::move(call), delay, false, repeatRate);
}
void Component::CancelInvoke(const std::string& name) { Engine::Current().CancelInvokes(*this, &name); }
// A null name selects the calls regardless of name.
void Component::CancelInvoke() { Engine::Current().CancelInvokes(*this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return Engine::Current().IsInvoking(*this, name); }

}  // namespace platform
