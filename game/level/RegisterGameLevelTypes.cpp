/*
 * Registers the level's component types by calling both group functions.
 */
#include "game/level/RegisterGameLevelTypes.h"

namespace Qorvin {

void RegisterGameLevelTypes() {
  RegisterGuardTypes();
  RegisterLevelElementTypes();
}

}  // namespace Qorvin
