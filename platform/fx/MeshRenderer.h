#pragma once
// Draws the mesh of the MeshFilter on the same object with the renderer's material.

#include "platform/fx/Renderer.h"

namespace platform {

class MeshFilter;
class Mesh;

class MeshRenderer : public Renderer {
 public:
  // The mesh to draw (from the object's MeshFilter), or null.
  const Mesh* drawnMesh() const;
  Bounds bounds() const override;
};

}  // namespace platform
