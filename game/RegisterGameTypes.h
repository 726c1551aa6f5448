#pragma once

namespace Qorvin {

// Registers every game component by name, each folder of game/ through its own function.
void RegisterGameTypes();

}  // namespace Qorvin
