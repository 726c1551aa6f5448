#pragma once
// A triangle mesh: the "mesh" asset of the template, or the mesh of the object's MeshFilter when none is set.
// Rays and overlaps meet the front faces; a convex mesh is also solid inside. Moving bodies use the mesh's convex
// hull (a non-convex mesh on a moving body is treated as convex, with a warning).

#include <memory>

#include "platform/fx/Mesh.h"
#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
 public:
  // The mesh in use (the assigned one, else the MeshFilter's).
  std::shared_ptr<Mesh> sharedMesh() const;
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  bool convex() const { return _convex; }
  void SetConvex(bool convex);

  void Fields(FieldVisitor& v) override;

 private:
  std::shared_ptr<Mesh> _mesh;
  bool _convex = false;
};

}  // namespace platform
