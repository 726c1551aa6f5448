/*
 * Ties type names to the fx classes in two separate tables: components go to ComponentRegistry,
 * while meshes and materials go to Resources as asset types.
 */
#include "platform/fx/RegisterFxTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/Material.h"
#include "platform/fx/Mesh.h"
#include "platform/fx/MeshFilter.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/SpriteRenderer.h"

namespace platform {

void RegisterFxTypes() {
  ComponentRegistry::Register<MeshFilter>("MeshFilter");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<LineRenderer>("LineRenderer");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
  // Assets are not components: renderers hold a material by shared pointer, so several can use the
  // same one.
  Resources::RegisterAssetType<Mesh>("Mesh");
  Resources::RegisterAssetType<Material>("Material");
}

}  // namespace platform
