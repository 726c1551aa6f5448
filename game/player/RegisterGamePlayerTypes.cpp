/*
 * Enters four component types in the engine's registry, each under a string equal to its class
 * name; the strings do not follow when a class is renamed.
 */
#include "game/player/RegisterGamePlayerTypes.h"

#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "platform/engine/ComponentRegistry.h"

namespace Qorvin {

void RegisterGamePlayerTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<Player>("Player");
  ComponentRegistry::Register<::PlayerMovement>("PlayerMovement");
  ComponentRegistry::Register<Cam>("Cam");
  ComponentRegistry::Register<scr_camera>("scr_camera");
}

}  // namespace Qorvin
