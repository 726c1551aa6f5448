/*
 * Ties C++ classes and methods to the string names by which data refers to them. One function
 * fills two registries: ComponentRegistry maps a name to a component class, then AnimationEvents
 * maps an event name to a member function of the component that handles it. The strings are
 * independent of the C++ identifiers, so renaming a class or method leaves its key unchanged.
 */
#include "game/powers/RegisterGamePowersTypes.h"

#include "game/level/DestroyablesLaser.h"
#include "game/powers/BuffaloBehavior.h"
#include "game/powers/IndicatorPower.h"
#include "game/powers/PlayerAnimation.h"
#include "game/powers/SpellBase.h"
#include "game/powers/SpellBone.h"
#include "game/powers/SpellBuffaloSpawn.h"
#include "game/powers/SpellChameleon.h"
#include "game/powers/SpellCop.h"
#include "game/powers/SpellFly.h"
#include "game/powers/SpellGhost.h"
#include "game/powers/SpellLightning.h"
#include "game/powers/SpellRandom.h"
#include "game/powers/SpellRock.h"
#include "game/powers/SpellSlime.h"
#include "game/powers/SpellTelekinesis.h"
#include "game/powers/SpellsManager.h"
#include "game/powers/UnlockManager.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/engine/ComponentRegistry.h"

namespace Qorvin {

// Has to run before a component or clip event is looked up by one of these names. A new power
// needs its own entry here, since declaring the class alone does not make its name known to the
// registry.
void RegisterGamePowersTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<SpellsManager>("SpellsManager");
  // SpellBase declares no pure virtual methods, so it registers like a concrete power; used on its
  // own, its type stays None and its ActiveSpell does nothing.
  ComponentRegistry::Register<SpellBase>("SpellBase");
  ComponentRegistry::Register<SpellGhost>("SpellGhost");
  ComponentRegistry::Register<SpellRock>("SpellRock");
  ComponentRegistry::Register<SpellLightning>("SpellLightning");
  ComponentRegistry::Register<SpellBone>("SpellBone");
  ComponentRegistry::Register<SpellChameleon>("SpellChameleon");
  // The leading :: names the global namespace, where this class is declared, unlike the powers
  // that live in Qorvin.
  ComponentRegistry::Register<::SpellBuffaloSpawn>("SpellBuffaloSpawn");
  ComponentRegistry::Register<SpellCop>("SpellCop");
  ComponentRegistry::Register<SpellFly>("SpellFly");
  ComponentRegistry::Register<SpellSlime>("SpellSlime");
  ComponentRegistry::Register<SpellTelekinesis>("SpellTelekinesis");
  ComponentRegistry::Register<SpellRandom>("SpellRandom");
  ComponentRegistry::Register<::IndicatorPower>("IndicatorPower");
  ComponentRegistry::Register<UnlockManager>("UnlockManager");
  ComponentRegistry::Register<::PlayerAnimation>("PlayerAnimation");
  ComponentRegistry::Register<BuffaloBehavior>("BuffaloBehavior");
  ComponentRegistry::Register<BuffaloVariableBehavior>("BuffaloVariableBehavior");

  // What the player's clips may call.
  using platform::AnimationEvents;
  using PA = ::PlayerAnimation;
  // SpellGhost::ActiveSpell also calls this handler directly, so a change to it affects both the
  // clip route and the code route.
  AnimationEvents::Register<PA>("GhostTransformation", &PA::GhostTransformation);
  AnimationEvents::Register<PA>("GhostTransformationEnd", &PA::GhostTransformationEnd);
  AnimationEvents::Register<PA>("RockTransformation", &PA::RockTransformation);
  AnimationEvents::Register<PA>("LightningBlast", &PA::LightningBlast);
  AnimationEvents::Register<PA>("BoneAOE", &PA::BoneAOE);
  AnimationEvents::Register<PA>("ChameleonTransformation", &PA::ChameleonTransformation);
  AnimationEvents::Register<PA>("ChameleonTransformationEnd", &PA::ChameleonTransformationEnd);
  AnimationEvents::Register<PA>("SlimeTransho", &PA::SlimeTransho);
  AnimationEvents::Register<PA>("MakeBuffaloSpawn", &PA::MakeBuffaloSpawn);
  // The key repeats the method's spelling letter for letter; correcting one letter here would cut
  // off clips that use the present name.
  AnimationEvents::Register<PA>("CopTranformation", &PA::CopTranformation);
  AnimationEvents::Register<PA>("CopTranformationEnd", &PA::CopTranformationEnd);
  AnimationEvents::Register<PA>("Electrocution", &PA::Electrocution);
  AnimationEvents::Register<PA>("Fly", &PA::Fly);
  // A thrown prop collapses a laser barrier through this name (the prop knows no level elements).
  AnimationEvents::Register<DestroyablesLaser>("OnDestroLaser", &DestroyablesLaser::OnDestroLaser);
}

}  // namespace Qorvin
