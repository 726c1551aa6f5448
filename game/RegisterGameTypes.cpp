#include "game/RegisterGameTypes.h"

#include "game/core/RegisterGameCoreTypes.h"
#include "game/level/RegisterGameLevelTypes.h"
#include "game/powers/RegisterGamePowersTypes.h"
#include "game/ui/RegisterGameUiTypes.h"

namespace Qorvin {

void RegisterGameTypes() {
  RegisterGameCoreTypes();
  RegisterGamePowersTypes();
  RegisterGameUiTypes();
  RegisterGameLevelTypes();
}

}  // namespace Qorvin
