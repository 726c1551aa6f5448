#include "game/level/Movable.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"

namespace Qorvin {

namespace {

// The laser barrier lives with the level elements: its collapse is reached by name, on the barrier component
// of the object or of its nearest ancestor that has one.
bool CollapseLaser(platform::GameObject& hit) {
  for (platform::GameObject* o = &hit; o; o = o->parent())
    for (const auto& c : o->components())
      if (c->typeName() == "DestroyablesLaser") {
        platform::AnimationEvents::Send(*o, "OnDestroLaser");
        return true;
      }
  return false;
}

}  // namespace

void Movable::Fields(platform::FieldVisitor& v) {
  v("fxSmoke", fxSmoke);
  v("isTelek", _isTelek);
}

void Movable::set_isTelek(bool value) {
  _isTelek = value;
  ++_throw;
}

void Movable::GetDestroyed() {
  if (fxSmoke) platform::Instantiate(*fxSmoke, transform().position(), platform::Quat::identity, nullptr);
  platform::Destroy(&gameObject());
}

void Movable::OnTriggerEnter(platform::Collider& other) {
  if (!other.gameObject().CompareTag("Laser")) return;
  if (CollapseLaser(other.gameObject())) GetDestroyed();
}

void Movable::OnCollisionEnter(const platform::Collision& /*collision*/) {
  // A thrown prop stays deadly a moment after its first bump; a newer throw in the meantime keeps its own time.
  if (!_isTelek) return;
  const uint64_t thrown = _throw;
  InvokeCallback(HARMLESS_AFTER, [this, thrown] {
    if (_throw == thrown) _isTelek = false;
  });
}

void ResetPosition::Fields(platform::FieldVisitor& v) {
  v("distanceToReset", distanceToReset);
  v("startPosition", startPosition);
}

void ResetPosition::Start() { startPosition = transform().position(); }

void ResetPosition::Update() {
  if (glm::distance(transform().position(), startPosition) >= distanceToReset) transform().SetPosition(startPosition);
}

void CleanCollider::Clean() {
  platform::Engine& engine = platform::Engine::Current();
  for (auto* mesh : gameObject().GetComponentsInChildren<platform::MeshCollider>(true)) engine.DestroyImmediate(mesh);
  for (auto* collider : gameObject().GetComponentsInChildren<platform::Collider>(true))
    engine.DestroyImmediate(collider);
}

}  // namespace Qorvin
