/*
 * Ties the type name "SplinePath" used in templates to its component class.
 */
#include "platform/spline/RegisterSplineTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/spline/SplinePath.h"

namespace platform {

void RegisterSplineTypes() { ComponentRegistry::Register<SplinePath>("SplinePath"); }

}  // namespace platform
