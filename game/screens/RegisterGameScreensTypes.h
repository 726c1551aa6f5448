#pragma once

namespace Qorvin {

// Registers the screens and their buttons, slots and controls by name for templates and scenes.
void RegisterGameScreensTypes();

}  // namespace Qorvin
