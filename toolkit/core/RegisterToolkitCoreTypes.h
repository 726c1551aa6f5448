#pragma once
// Registers the core toolkit's component types and its settings asset, and adds the start-up hook that
// brings the hub in before the first scene. Call it before loading anything.

namespace Qorvin::Tessarel {

void RegisterToolkitCoreTypes();

// Only the toolkit components that the game's own templates carry (translated labels, the rate popup), without
// the start-up hook: for code that loads the game's screens without a hub.
void RegisterToolkitScreenTypes();

}  // namespace Qorvin::Tessarel
