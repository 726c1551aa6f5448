#pragma once

namespace Qorvin {

// Registers the player, its movement and its camera by name for templates and scenes.
void RegisterGamePlayerTypes();

}  // namespace Qorvin
