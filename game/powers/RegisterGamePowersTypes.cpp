#include "game/powers/RegisterGamePowersTypes.h"

namespace Qorvin {

void RegisterGamePowersTypes() {}

}  // namespace Qorvin
