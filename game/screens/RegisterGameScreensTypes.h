#pragma once

namespace Qorvin {

// Registers the screens and their buttons and slots by name for templates and scenes.
void RegisterGameScreensTypes();

}  // namespace Qorvin
