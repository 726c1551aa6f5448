#pragma once

namespace platform {

// Registers "FanMesh". Call before loading anything; calling again is harmless.
void RegisterRenderTypes();

}  // namespace platform
