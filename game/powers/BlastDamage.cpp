/*
 * Carries the shared course of a blast power: StartBlast asks the activation rule and sets the
 * animation and start effect going, ExplosionDamage strikes what stands in the sphere, and
 * EndBlast takes the start back. StartBlast deals no damage itself; that is a separate call, with
 * centre and radius given by the caller.
 */
#include "game/powers/BlastDamage.h"

#include "game/level/PolicemanBehavior.h"
#include "game/player/Player.h"
#include "game/powers/BuffaloBehavior.h"
#include "game/powers/PlayerAnimation.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Qorvin {

uint32_t BlastLayerMask() { return ~static_cast<uint32_t>(platform::Layers::NameToLayer("Enemies")); }

void SpellBlast::Fields(platform::FieldVisitor& v) {
  SpellBase::Fields(v);
  v("rangeAOE", rangeAOE);
}

void SpellBlast::ExplosionDamage(const platform::Vector3& centre, float radius) {
  for (const platform::Ref<platform::Collider>& hit :
       platform::Physics::OverlapSphere(centre, radius, platform::LayerMask(BlastLayerMask()))) {
    if (!hit) continue;  // gone through an earlier strike of this blast
    platform::GameObject& object = hit->gameObject();
    if (auto* buffalo = object.GetComponent<BuffaloBehavior>()) buffalo->KillMe();
    // The buffalo's KillMe may have taken the collider away, so the reference is tested again
    // before it is dereferenced for the guard.
    if (!hit) continue;
    if (auto* guard = object.GetComponent<PolicemanBehavior>()) StrikeGuard(*guard, *hit);
  }
}

bool SpellBlast::StartBlast(bool forceActive, int animationBool, const platform::Ref<platform::GameObject>& fx) {
  if (!ActivationAllowed(forceActive)) return false;
  BaseActiveSpell();
  SetPlayerBool(animationBool, true);
  if (PLAYER) {
    // Kept on the player because PlayerAnimation::LightningBlast reads the level from there to
    // size its effect.
    PLAYER->currentSpellLevel = levelOfSpell();
    PlayerAnimation::SpawnUnderMap(fx, PLAYER->transform().position(),
                                   transform().rotation() * platform::Quat::Euler(90.f, 0.f, 0.f));
  }
  return true;
}

void SpellBlast::EndBlast(int animationBool) {
  if (!isActivated) return;
  SoftDisableSpell();
  SetPlayerBool(animationBool, false);
}

}  // namespace Qorvin
