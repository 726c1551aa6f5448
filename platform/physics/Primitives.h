#pragma once
// Ready-made scene objects for levels built in code and for tests: a primitive mesh, its renderer and the matching
// collider (a mesh collider for the plane and the quad).

#include <string>

#include "platform/fx/Mesh.h"

namespace platform {

class GameObject;

// A new object at the scene root, named after the primitive unless a name is given.
GameObject& CreatePrimitive(PrimitiveType type, std::string name = "");

}  // namespace platform
