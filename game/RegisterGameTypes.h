#pragma once

namespace Qorvin {

// Registers every game component by name (core, powers, screens).
void RegisterGameTypes();

}  // namespace Qorvin
