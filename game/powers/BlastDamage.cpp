#include "game/powers/BlastDamage.h"

#include "game/level/PolicemanBehavior.h"
#include "game/powers/BuffaloBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Qorvin {

uint32_t BlastLayerMask() { return ~static_cast<uint32_t>(platform::Layers::NameToLayer("Enemies")); }

void StrikeSphere(const platform::Vector3& centre, float radius,
                  const std::function<void(PolicemanBehavior&, platform::Collider&)>& onGuard) {
  for (const platform::Ref<platform::Collider>& hit :
       platform::Physics::OverlapSphere(centre, radius, platform::LayerMask(BlastLayerMask()))) {
    if (!hit) continue;  // gone through an earlier strike of this blast
    platform::GameObject& object = hit->gameObject();
    if (auto* buffalo = object.GetComponent<BuffaloBehavior>()) buffalo->KillMe();
    if (!hit) continue;
    if (auto* guard = object.GetComponent<PolicemanBehavior>()) onGuard(*guard, *hit);
  }
}

}  // namespace Qorvin
