#pragma once

namespace Qorvin {

// Registers the toolbox's two widgets by name for templates and scenes.
void RegisterGameToolboxTypes();

}  // namespace Qorvin
