#pragma once
// The power upgrade screen; for now an empty panel that shows and hides.

#include "game/ui/AMenu.h"

namespace Qorvin {

class MenuUpgradePower : public AMenu {};

}  // namespace Qorvin
