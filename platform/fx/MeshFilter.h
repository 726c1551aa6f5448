#pragma once
// Holds the mesh that the object's MeshRenderer draws (and that a MeshCollider takes when it has none).
// Template fields: "mesh" (a Mesh asset path) or "primitive" ("Cube", "Sphere", "Capsule", "Cylinder", "Plane",
// "Quad").

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/fx/Mesh.h"

namespace platform {

class MeshFilter : public Component {
 public:
  // This filter's own mesh: a copy of the shared one made on first use (an empty mesh when there is none), so a
  // component can rebuild it without touching other objects.
  Mesh& mesh();
  void SetMesh(std::shared_ptr<Mesh> mesh);
  // The mesh as assigned, possibly shared (may be null).
  const std::shared_ptr<Mesh>& sharedMesh() const;
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { SetMesh(std::move(mesh)); }

  void Fields(FieldVisitor& v) override;

 private:
  mutable std::shared_ptr<Mesh> _mesh;
  std::string _primitive;
  bool _ownsMesh = false;
};

}  // namespace platform
