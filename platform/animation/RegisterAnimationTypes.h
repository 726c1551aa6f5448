#pragma once

namespace platform {

// Registers the Animator component and the animator controller resource kind (*.controller.json).
void RegisterAnimationTypes();

}  // namespace platform
