/*
 * Binds two widget types to text names; templates and scenes use these strings, so changing one
 * breaks them.
 */
#include "game/toolbox/RegisterGameToolboxTypes.h"

#include "game/toolbox/UiGear.h"
#include "game/toolbox/UiJoystick.h"
#include "platform/engine/ComponentRegistry.h"

namespace Qorvin {

void RegisterGameToolboxTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<UiGear>("UiGear");
  ComponentRegistry::Register<UiJoystick>("UiJoystick");
}

}  // namespace Qorvin
