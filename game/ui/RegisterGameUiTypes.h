#pragma once

namespace Qorvin {

// Registers the screen and currency components by name for templates and scenes.
void RegisterGameUiTypes();

}  // namespace Qorvin
