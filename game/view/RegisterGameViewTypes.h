#pragma once

namespace Qorvin {

// Registers the camera framing and the camera-facing canvases by name for templates and scenes.
void RegisterGameViewTypes();

}  // namespace Qorvin
