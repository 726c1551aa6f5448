/*
 * Ties each core component type to the string that templates and scenes use for it. The string is
 * separate from the C++ type, so renaming a class leaves it unchanged, while changing the string
 * breaks the data that uses it.
 */
#include "game/core/RegisterGameCoreTypes.h"

#include "game/core/Cam.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/Player.h"
#include "game/core/PlayerMovement.h"
#include "game/core/ResourcesManager.h"
#include "game/core/UiGear.h"
#include "game/core/UiJoystick.h"
#include "game/core/WorldCamFront.h"
#include "platform/engine/ComponentRegistry.h"

namespace Qorvin {

void RegisterGameCoreTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<Game>("Game");
  ComponentRegistry::Register<DataManager>("DataManager");
  ComponentRegistry::Register<ResourcesManager>("ResourcesManager");
  ComponentRegistry::Register<Map>("Map");
  ComponentRegistry::Register<Player>("Player");
  // The leading :: picks the type at global scope, outside Qorvin.
  ComponentRegistry::Register<::PlayerMovement>("PlayerMovement");
  ComponentRegistry::Register<Cam>("Cam");
  ComponentRegistry::Register<WorldCamFront>("WorldCamFront");
  ComponentRegistry::Register<scr_camera>("scr_camera");
  ComponentRegistry::Register<UiGear>("UiGear");
  ComponentRegistry::Register<UiJoystick>("UiJoystick");
}

}  // namespace Qorvin
