#pragma once
// Triangle meshes: authored ones (*.asset.json of type "Mesh"), the built-in primitives, and procedural ones that
// components rebuild at run time (the vision cone's fan). The window front end uploads a mesh again when its
// version changes; headless runs only keep the data.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/fx/Bounds.h"

namespace platform {

// The built-in shapes, sized like the usual engine primitives (unit cube, sphere of diameter 1, ...).
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// The primitive named "Cube", "Sphere", ... (false when the name is unknown).
bool PrimitiveFromName(std::string_view name, PrimitiveType& type);

class Mesh : public ScriptableAsset {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  // Empties vertices, triangles, texture coordinates and normals.
  void Clear();

  const std::vector<Vector3>& vertices() const { return _vertices; }
  // Refused (with an error) when the current triangles reference a vertex beyond the new count.
  void SetVertices(const std::vector<Vector3>& vertices);
  // Three indices per triangle, front faces wound so that cross(b - a, c - a) points out of the face.
  // Refused (with an error) when an index is outside the vertices; recomputes the bounds.
  const std::vector<int>& triangles() const { return _triangles; }
  void SetTriangles(const std::vector<int>& triangles);
  const std::vector<Vector2>& uv() const { return _uv; }
  void SetUV(const std::vector<Vector2>& uv);
  // Change the vertices or the texture coordinates in place, as many as there are: edit(std::span) returns whether it
  // changed any, and only then does the mesh count as changed.
  template <class Edit>
  void EditVertices(Edit&& edit) {
    if (edit(std::span<Vector3>(_vertices))) Changed();
  }
  template <class Edit>
  void EditUV(Edit&& edit) {
    if (edit(std::span<Vector2>(_uv))) Changed();
  }
  const std::vector<Vector3>& normals() const { return _normals; }
  void SetNormals(const std::vector<Vector3>& normals);

  // Vertex normals: the area-weighted average of the faces around each vertex.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return _bounds; }
  int vertexCount() const { return static_cast<int>(_vertices.size()); }
  int triangleCount() const { return static_cast<int>(_triangles.size() / 3); }

  // Unique per mesh object (copies get a new one); version grows on every change.
  uint64_t id() const { return _id; }
  uint64_t version() const { return _version; }

  // A shared built-in primitive; copy it before changing it.
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
  // A fresh, editable primitive.
  static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);

  void Fields(FieldVisitor& v) override;

 private:
  void Changed() { ++_version; }
  // After any change of _triangles.
  void TrianglesChanged();

  std::vector<Vector3> _vertices;
  std::vector<int> _triangles;
  int _verticesUsed = 0;  // one more than the highest vertex index a triangle uses
  std::vector<Vector2> _uv;
  std::vector<Vector3> _normals;
  Bounds _bounds;
  uint64_t _id;
  uint64_t _version = 1;
};

}  // namespace platform
