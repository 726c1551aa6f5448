#pragma once

namespace Qorvin {

// Registers the core game components by name for templates and scenes.
void RegisterGameCoreTypes();

}  // namespace Qorvin
