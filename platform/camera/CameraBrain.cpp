/*
 * Exposes the blend time to field visitors under its own name.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/engine/Fields.h"

namespace platform {

void CameraBrain::Fields(FieldVisitor& v) { v("defaultBlend", defaultBlend); }

}  // namespace platform
