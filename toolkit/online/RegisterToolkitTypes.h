#pragma once

namespace Qorvin::Tessarel {

// Everything the shipped hub template needs: the UI and audio types it holds, then every toolkit type and the
// start-up hook that creates the hub. Safe to call more than once.
void RegisterToolkitTypes();

}  // namespace Qorvin::Tessarel
