#pragma once

namespace Qorvin {

// Registers the level elements' components: the guards' family and the other elements'.
void RegisterGameLevelTypes();
void RegisterGuardTypes();
void RegisterLevelElementTypes();

}  // namespace Qorvin
