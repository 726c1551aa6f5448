/*
 * Finds a filter's mesh by primitive name on demand and copies it only when mesh() needs one to
 * edit. _ownsMesh remembers that copy, so later calls return the same one.
 */
#include "platform/fx/MeshFilter.h"

#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"

namespace platform {

const std::shared_ptr<Mesh>& MeshFilter::sharedMesh() const {
  // Template objects never wake up, so the primitive is looked up when first asked for.
  if (!_mesh && !_primitive.empty()) {
    PrimitiveType type;
    if (PrimitiveFromName(_primitive, type)) _mesh = Mesh::Primitive(type);
  }
  return _mesh;
}

Mesh& MeshFilter::mesh() {
  sharedMesh();
  if (!_mesh) {
    _mesh = std::make_shared<Mesh>();
    _ownsMesh = true;
  } else if (!_ownsMesh) {
    _mesh = std::make_shared<Mesh>(*_mesh);
    _ownsMesh = true;
  }
  return *_mesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  _mesh = std::move(mesh);
  _ownsMesh = false;
  // Otherwise setting a null mesh would bring the old primitive back at the next sharedMesh().
  _primitive.clear();
}

void MeshFilter::Fields(FieldVisitor& v) {
  v("mesh", _mesh);
  v("primitive", _primitive);
  if (!v.reading()) return;
  // The mesh just read may be shared, so the next mesh() must copy it.
  _ownsMesh = false;
  PrimitiveType type;
  if (!_primitive.empty() && !PrimitiveFromName(_primitive, type))
    Log::Error("MeshFilter: unknown primitive '" + _primitive + "'");
}

}  // namespace platform
