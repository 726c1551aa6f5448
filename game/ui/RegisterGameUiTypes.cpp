#include "game/ui/RegisterGameUiTypes.h"

namespace Qorvin {

void RegisterGameUiTypes() {}

}  // namespace Qorvin
