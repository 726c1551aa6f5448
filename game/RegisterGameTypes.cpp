#include "game/RegisterGameTypes.h"

#include "game/core/RegisterGameCoreTypes.h"
#include "game/powers/RegisterGamePowersTypes.h"
#include "game/ui/RegisterGameUiTypes.h"

namespace Qorvin {

void RegisterGameTypes() {
  RegisterGameCoreTypes();
  RegisterGamePowersTypes();
  RegisterGameUiTypes();
}

}  // namespace Qorvin
