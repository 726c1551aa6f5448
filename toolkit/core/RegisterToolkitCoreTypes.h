#pragma once
// Registers the core toolkit's component types and its settings asset, and adds the start-up hook that
// brings the hub in before the first scene. Call it before loading anything.

namespace Qorvin::Tessarel {

void RegisterToolkitCoreTypes();

}  // namespace Qorvin::Tessarel
