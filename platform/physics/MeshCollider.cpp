/*
 * Chooses the mesh a collider uses and reports changes of mesh or convexity to the world.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/fx/MeshFilter.h"

namespace platform {

std::shared_ptr<Mesh> MeshCollider::sharedMesh() const {
  // An assigned mesh wins. The filter's mesh is looked up on each call and not stored in _mesh, so
  // Fields visits only an assigned one.
  if (_mesh) return _mesh;
  const auto* filter = gameObject().GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh() : nullptr;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  _mesh = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  _convex = convex;
  ShapeChanged();
}

void MeshCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("mesh", _mesh);
  v("convex", _convex);
}

}  // namespace platform
