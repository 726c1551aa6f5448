#pragma once

namespace platform {

// Registers "Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider" and "MeshCollider" (and the fx types
// mesh colliders read). Call before loading templates.
void RegisterPhysicsTypes();

}  // namespace platform
