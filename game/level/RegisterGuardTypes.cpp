/*
 * Registers the guard-related component types, each under a text name equal to its class name.
 */
#include "game/level/BezierCurve.h"
#include "game/level/EntranceTrap.h"
#include "game/level/LineOfSight.h"
#include "game/level/PathFollowerExtend.h"
#include "game/level/PolicemanBehavior.h"
#include "game/level/RegisterGameLevelTypes.h"
#include "game/level/SecurityCamera.h"
#include "platform/engine/ComponentRegistry.h"

namespace Qorvin {

// Guards, vision cones, patrol paths, security cameras and entrance traps.
void RegisterGuardTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<PathFollowerExtend>("PathFollowerExtend");
  ComponentRegistry::Register<BezierCurve>("BezierCurve");
  // This class and PolicemanBehavior live in the global namespace, unlike the others here, which
  // are in Qorvin; the leading colons say so.
  ComponentRegistry::Register<::LineOfSight>("LineOfSight");
  ComponentRegistry::Register<::PolicemanBehavior>("PolicemanBehavior");
  ComponentRegistry::Register<SecurityCamera>("SecurityCamera");
  ComponentRegistry::Register<EntranceTrap>("EntranceTrap");
}

}  // namespace Qorvin
