/*
 * Enters the physics components in the component registry, after running the fx registration. The
 * strings are the registered names and stand apart from the C++ class names, so renaming a class
 * need not change them.
 */
#include "platform/physics/RegisterPhysicsTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/fx/RegisterFxTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

void RegisterPhysicsTypes() {
  RegisterFxTypes();
  ComponentRegistry::Register<Rigidbody>("Rigidbody");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<SphereCollider>("SphereCollider");
  ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
  ComponentRegistry::Register<MeshCollider>("MeshCollider");
}

}  // namespace platform
