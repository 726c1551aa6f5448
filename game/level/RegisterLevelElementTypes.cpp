/*
 * Registers the remaining level types in three registries: components by name, animator state
 * scripts by name, and animation events that tie an event name to a member function. The names are
 * plain strings, so the compiler does not notice when one no longer matches the text used to look
 * it up.
 */
#include "game/level/AnimatorStateScripts.h"
#include "game/level/BarrelBehaviour.h"
#include "game/level/CollectibleBehaviour.h"
#include "game/level/DestroyablesLaser.h"
#include "game/level/DoorActivator.h"
#include "game/level/DoorBehaviour.h"
#include "game/level/DoorPassCard.h"
#include "game/level/EndElevatorBehaviour.h"
#include "game/level/EndIndicator.h"
#include "game/level/EntryElevatorBehaviour.h"
#include "game/level/IndicatorDisappear.h"
#include "game/level/Lever.h"
#include "game/level/Map.h"
#include "game/level/Movable.h"
#include "game/level/PassCard.h"
#include "game/level/RegisterGameLevelTypes.h"
#include "game/level/RotativeRoom.h"
#include "game/level/TimerDoorActivator.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/engine/ComponentRegistry.h"

namespace Qorvin {

// The level root, doors, plates, levers, pass cards, props, elevators and indicators.
void RegisterLevelElementTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<Map>("Map");
  ComponentRegistry::Register<DoorBehaviour>("DoorBehaviour");
  ComponentRegistry::Register<DoorActivator>("DoorActivator");
  ComponentRegistry::Register<TimerDoorActivator>("TimerDoorActivator");
  ComponentRegistry::Register<Lever>("Lever");
  ComponentRegistry::Register<PassCard>("PassCard");
  ComponentRegistry::Register<DoorPassCard>("DoorPassCard");
  // CollapseLaser in Movable.cpp compares typeName() with this same text, so a rename has to cover
  // both places.
  ComponentRegistry::Register<DestroyablesLaser>("DestroyablesLaser");
  ComponentRegistry::Register<BarrelBehaviour>("BarrelBehaviour");
  ComponentRegistry::Register<CollectibleBehaviour>("CollectibleBehaviour");
  ComponentRegistry::Register<RotativeRoom>("RotativeRoom");
  ComponentRegistry::Register<EntryElevatorBehaviour>("EntryElevatorBehaviour");
  ComponentRegistry::Register<EndElevatorBehaviour>("EndElevatorBehaviour");
  ComponentRegistry::Register<EndIndicator>("EndIndicator");
  ComponentRegistry::Register<IndicatorDisappear>("IndicatorDisappear");
  // Movable, ResetPosition and CleanCollider all come from Movable.h.
  ComponentRegistry::Register<Movable>("Movable");
  ComponentRegistry::Register<ResetPosition>("ResetPosition");
  ComponentRegistry::Register<CleanCollider>("CleanCollider");
  // State scripts go to the StateMachineBehaviour registry, not to the component registry used
  // above.
  platform::StateMachineBehaviour::Register<BoolOperator2>("BoolOperator2");
  platform::StateMachineBehaviour::Register<ResetTimer>("ResetTimer");
  // Both elevators' animations call this event on their own object.
  platform::AnimationEvents::Register<EntryElevatorBehaviour>("ActivePlayer", &EntryElevatorBehaviour::ActivePlayer);
  // The same event name is registered once per elevator class, each with its own handler, so both
  // animations can use one name.
  platform::AnimationEvents::Register<EndElevatorBehaviour>("ActivePlayer", &EndElevatorBehaviour::ActivePlayer);
}

}  // namespace Qorvin
