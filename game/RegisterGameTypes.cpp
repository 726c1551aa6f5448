/*
 * Makes the components of every game folder known by name in one call, RegisterGameTypes, which
 * runs one registration function per folder, from the toolbox to the flow, and registers no
 * component itself.
 */
#include "game/RegisterGameTypes.h"

#include "game/flow/RegisterGameFlowTypes.h"
#include "game/level/RegisterGameLevelTypes.h"
#include "game/player/RegisterGamePlayerTypes.h"
#include "game/powers/RegisterGamePowersTypes.h"
#include "game/progress/RegisterGameProgressTypes.h"
#include "game/screens/RegisterGameScreensTypes.h"
#include "game/toolbox/RegisterGameToolboxTypes.h"
#include "game/view/RegisterGameViewTypes.h"

namespace Qorvin {

void RegisterGameTypes() {
  RegisterGameToolboxTypes();
  RegisterGameProgressTypes();
  RegisterGamePlayerTypes();
  RegisterGameLevelTypes();
  RegisterGamePowersTypes();
  RegisterGameViewTypes();
  RegisterGameScreensTypes();
  RegisterGameFlowTypes();
}

}  // namespace Qorvin
