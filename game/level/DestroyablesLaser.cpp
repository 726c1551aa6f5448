#include "game/level/DestroyablesLaser.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace Qorvin {

void DestroyablesLaser::Fields(platform::FieldVisitor& v) {
  v("lasers", lasers);
  v("speeds", speeds);
  v("destroyable", destroyable);
  v("oldLaser", oldLaser);
}

void DestroyablesLaser::Start() {
  if (destroyable) destroyable->SetActive(false);
  if (oldLaser) oldLaser->SetActive(true);
  if (destroyable) destroyable->SetActive(true);
  if (oldLaser) oldLaser->SetActive(false);
  speeds.assign(lasers.size(), 0.f);
  for (float& speed : speeds) {
    const float r = platform::Random::Range(-1.f, 1.f);
    const float m = platform::Random::Range(0.5f, 1.5f);
    speed = r >= 0.f ? m : -m;
  }
}

void DestroyablesLaser::OnDestroLaser() {
  // Several props may touch the beams in one fall; the barrier collapses once.
  if (_collapsed) return;
  _collapsed = true;
  for (size_t i = 0; i < lasers.size(); ++i) {
    platform::GameObject* beam = lasers[i].get();
    if (!beam || beam->isDestroyPending()) continue;
    // A barrier that has not started yet has no values: its beams go at once.
    const float s = i < speeds.size() ? speeds[i] : 0.f;
    platform::Transform& t = beam->transform();
    platform::Ref<platform::GameObject> ref(beam);
    // Negative values are durations too: such a beam vanishes and jumps aside on its first update.
    platform::Tweens::ScaleY(t, 0.f, s).SetEase(platform::Ease::Linear).OnComplete([ref] {
      if (ref) platform::Destroy(ref.get());
    });
    const float side = s > 0.f ? 1.f : (s < 0.f ? -1.f : 0.f);
    platform::Tweens::MoveX(t, t.position().x + 1.2f * side, s * 0.5f).SetEase(platform::Ease::Linear);
  }
  if (auto* first = GetComponentInChildren<platform::Collider>())
    if (!first->gameObject().isDestroyPending()) platform::Destroy(&first->gameObject());
}

}  // namespace Qorvin
