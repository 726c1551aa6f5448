#pragma once

namespace Qorvin {

// Registers the power components by name for templates and scenes.
void RegisterGamePowersTypes();

}  // namespace Qorvin
