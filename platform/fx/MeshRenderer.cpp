/*
 * Takes the mesh from the MeshFilter on the same object and derives a world-space box from its
 * local bounds, falling back to the base renderer's box without vertices.
 */
#include "platform/fx/MeshRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/fx/MeshFilter.h"

namespace platform {

const Mesh* MeshRenderer::drawnMesh() const {
  const auto* filter = gameObject().GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* mesh = drawnMesh();
  if (!mesh || mesh->vertexCount() == 0) return Renderer::bounds();
  const Matrix4 m = transform().localToWorldMatrix();
  const Bounds& local = mesh->bounds();
  Bounds out(Vector3(m * Vector4(local.center, 1.f)), Vec3::zero);
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner's signs: i = 5 gives (1, -1, 1). All eight are needed
    // because rotation can make any of them outermost.
    const Vector3 corner =
        local.center + local.extents * Vector3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
    out.Encapsulate(Vector3(m * Vector4(corner, 1.f)));
  }
  return out;
}

}  // namespace platform
