#pragma once

namespace platform {

// Registers "Camera", "VirtualCamera", "FramingTransposer", "CameraNoise" and "CameraBrain".
void RegisterCameraTypes();

}  // namespace platform
