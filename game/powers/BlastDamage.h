#pragma once
// The Bone and Lightning powers are blasts: started, they play an effect around the player, and the player's
// effects component then strikes everything in a sphere around it at once (ExplosionDamage). The stored level
// sets the sphere's radius; each blast keeps its own level table.

#include <cstdint>

#include "game/powers/SpellBase.h"
#include "platform/engine/Math.h"

class PolicemanBehavior;

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace Qorvin {

// The blasts' layer mask: the complement of the "Enemies" layer's number (not of its bit). With "Enemies" on 9
// that keeps every layer but 0 and 3, the guards' layer among them.
uint32_t BlastLayerMask();

class SpellBlast : public SpellBase {
 public:
  // Blast radius in world units: the template's value until SetupLevel reads the level table.
  float rangeAOE = 0.f;

  void Fields(platform::FieldVisitor& v) override;

  // Every collider in the sphere on the blast's layers, in the order the query returns them: the level buffalo on
  // the collider's own object is killed, then the guard on it is struck (once per such collider).
  void ExplosionDamage(const platform::Vector3& centre, float radius);

 protected:
  // What this blast does to a guard with a collider in the sphere.
  virtual void StrikeGuard(PolicemanBehavior& guard, platform::Collider& collider) = 0;
  // The start of both once the activation rule lets the power start (false when it does not): the common start,
  // the player's animation bool, the level the blast effect is sized by, and the start effect at the player,
  // turned by the button's own rotation, not the player's.
  bool StartBlast(bool forceActive, int animationBool, const platform::Ref<platform::GameObject>& fx);
  // The end of both: the slot freed and the colour eased back with the fill left running, the bool cleared.
  void EndBlast(int animationBool);
};

}  // namespace Qorvin
