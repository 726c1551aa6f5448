/*
 * Lists a material's serialized fields under their JSON keys.
 */
#include "platform/fx/Material.h"

#include "platform/engine/Fields.h"

namespace platform {

void Material::Fields(FieldVisitor& v) {
  v("color", color);
  v("shader", shader);
  v("texture", texture);
}

}  // namespace platform
