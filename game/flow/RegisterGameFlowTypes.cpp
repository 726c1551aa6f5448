/*
 * Binds the two flow components to the name strings under which stored data can ask for them.
 */
#include "game/flow/RegisterGameFlowTypes.h"

#include "game/flow/Game.h"
#include "game/flow/ResourcesManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace Qorvin {

void RegisterGameFlowTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<Game>("Game");
  ComponentRegistry::Register<ResourcesManager>("ResourcesManager");
}

}  // namespace Qorvin
