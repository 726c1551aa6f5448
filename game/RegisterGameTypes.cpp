#include "game/RegisterGameTypes.h"

#include "game/flow/RegisterGameFlowTypes.h"
#include "game/level/RegisterGameLevelTypes.h"
#include "game/player/RegisterGamePlayerTypes.h"
#include "game/powers/RegisterGamePowersTypes.h"
#include "game/progress/RegisterGameProgressTypes.h"
#include "game/screens/RegisterGameScreensTypes.h"
#include "game/view/RegisterGameViewTypes.h"

namespace Qorvin {

void RegisterGameTypes() {
  RegisterGameProgressTypes();
  RegisterGamePlayerTypes();
  RegisterGameLevelTypes();
  RegisterGamePowersTypes();
  RegisterGameViewTypes();
  RegisterGameScreensTypes();
  RegisterGameFlowTypes();
}

}  // namespace Qorvin
