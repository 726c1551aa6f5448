#include "game/level/RegisterGameLevelTypes.h"

namespace Qorvin {

// Guards, vision cones, security cameras and entrance traps.
void RegisterGuardTypes() {}

}  // namespace Qorvin
