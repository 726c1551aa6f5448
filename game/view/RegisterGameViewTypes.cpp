/*
 * Ties the names "CamFraming" and "WorldCamFront" to their component types, so a renamed class can
 * keep its registered name.
 */
#include "game/view/RegisterGameViewTypes.h"

#include "game/view/CamFraming.h"
#include "game/view/WorldCamFront.h"
#include "platform/engine/ComponentRegistry.h"

namespace Qorvin {

void RegisterGameViewTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<CamFraming>("CamFraming");
  ComponentRegistry::Register<WorldCamFront>("WorldCamFront");
}

}  // namespace Qorvin
