#pragma once

namespace platform {

// Registers the SplinePath component.
void RegisterSplineTypes();

}  // namespace platform
