/*
 * Makes FanMesh known to the component registry under the name "FanMesh".
 */
#include "platform/render/RegisterRenderTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/FanMesh.h"

namespace platform {

void RegisterRenderTypes() { ComponentRegistry::Register<FanMesh>("FanMesh"); }

}  // namespace platform
