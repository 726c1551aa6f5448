/*
 * Spins the object from Start until the player touches it, then replaces the spin with a chain of
 * tweens that ends in its destruction. The hasBeenTaken flag lets that chain start once.
 */
#include "game/level/CollectibleBehaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace Qorvin {

void CollectibleBehaviour::Fields(platform::FieldVisitor& v) {
  v("fx", fx);
  v("hasBeenTaken", hasBeenTaken);
}

void CollectibleBehaviour::Start() {
  // The flag is also a visited field, so a stored true is overwritten here and the object can be
  // taken.
  hasBeenTaken = false;
  platform::Tweens::RotateBy(transform(), 360.f, platform::Vec3::up, 1.f, platform::Space::Self)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1);
}

void CollectibleBehaviour::OnTriggerEnter(platform::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || hasBeenTaken) return;
  // Taken: it spins faster and rises, swells, then shrinks away before it goes.
  platform::Tweens::Kill(gameObject());
  platform::Transform& t = transform();
  platform::Tweens::RotateBy(t, 360.f, platform::Vec3::up, 0.5f, platform::Space::Self)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1);
  platform::Tweens::MoveY(t, 2.f, 1.f);
  // The callbacks run after this method has returned, when the object may be gone, so they hold a
  // reference they can test.
  platform::Ref<platform::GameObject> self(&gameObject());
  platform::Tweens::Scale(t, 1.f, 1.f).OnComplete([self] {
    if (!self) return;
    platform::Tweens::Scale(self->transform(), 0.f, 1.f).OnComplete([self] {
      if (self) platform::Destroy(self.get(), 1.f);
    });
  });
  if (fx) fx->SetActive(true);
  hasBeenTaken = true;
}

void CollectibleBehaviour::OnDestroy() {
  QVBehaviour::OnDestroy();
  // The spin loops without end and would otherwise keep targeting a destroyed object.
  platform::Tweens::Kill(gameObject());
}

}  // namespace Qorvin
