/*
 * Builds a scene object in the current engine from a primitive type: it creates the object, gives
 * it the type's mesh and a renderer, then picks the collider by type.
 */
#include "platform/physics/Primitives.h"

#include "platform/engine/Engine.h"
#include "platform/fx/MeshFilter.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

GameObject& CreatePrimitive(PrimitiveType type, std::string name) {
  static const char* kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
  // The enum's value indexes the table, so the names must stand in the order of PrimitiveType's
  // values, and a new value needs both an entry here and a case in the switch.
  if (name.empty()) name = kNames[static_cast<int>(type)];
  GameObject& o = Engine::Current().CreateObject(std::move(name));
  o.AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(type));
  o.AddComponent<MeshRenderer>();
  switch (type) {
    case PrimitiveType::Sphere:
      o.AddComponent<SphereCollider>();
      break;
    case PrimitiveType::Capsule:
      o.AddComponent<CapsuleCollider>();
      break;
    case PrimitiveType::Cylinder:
      // The usual stand-in: a capsule of the cylinder's size.
      o.AddComponent<CapsuleCollider>();
      break;
    case PrimitiveType::Cube:
      o.AddComponent<BoxCollider>();
      break;
    case PrimitiveType::Plane:
    case PrimitiveType::Quad:
      o.AddComponent<MeshCollider>();
      break;
  }
  return o;
}

}  // namespace platform
