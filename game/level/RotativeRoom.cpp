#include "game/level/RotativeRoom.h"

#include "game/level/LevelHelpers.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/tween/Tweens.h"

namespace Qorvin {

void RotativeRoom::Fields(platform::FieldVisitor& v) {
  v("isInverted", isInverted);
  v("duration", duration);
}

void RotativeRoom::Awake() {
  QVBehaviour::Awake();
  platform::Tweens::RotateBy(transform(), isInverted ? -360.f : 360.f, platform::Vec3::up, duration,
                             platform::Space::World)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1);
  // A map is destroyed with everything under it: the player must be off the room before the next level is built.
  if (GameStates* g = GameStates::Current())
    g->onStateChange.AddListener(this, [this](GameStates::States state) {
      if (state == GameStates::States::Home) ReleasePlayer();
    });
}

void RotativeRoom::ReleasePlayer() {
  Player* p = player();
  if (!p || p->transform().parent() != &transform()) return;
  GameStates* g = GameStates::Current();
  p->transform().SetParent(g ? &g->transform() : nullptr, true);
}

void RotativeRoom::OnCollisionEnter(const platform::Collision& collision) {
  platform::GameObject* other = collision.gameObject();
  if (!other || !other->CompareTag("Player") || !LevelHelpers::HasPlayer(*other)) return;
  other->transform().SetParent(&transform(), true);
}

void RotativeRoom::OnCollisionExit(const platform::Collision& collision) {
  // The tag may have changed in the room (a power untags the player); stepping off still lets go of it.
  platform::GameObject* other = collision.gameObject();
  if (other && LevelHelpers::HasPlayer(*other)) ReleasePlayer();
}

}  // namespace Qorvin
