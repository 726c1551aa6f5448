#include "game/level/RegisterGameLevelTypes.h"

namespace Qorvin {

// Doors, plates, levers, pass cards, level props, elevators and indicators.
void RegisterLevelElementTypes() {}

}  // namespace Qorvin
