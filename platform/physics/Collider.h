#pragma once
// Base of the collider shapes. A collider takes part in the physics world while it is enabled on an active object:
// on its own it is static (it may still be moved through its transform), under a Rigidbody (on the same object or
// an ancestor) it moves with that body. A trigger collider reports overlaps instead of pushing back.
// Callbacks (OnTriggerEnter/Stay/Exit, OnCollisionEnter/Stay/Exit) reach every component on the collider's object
// and on its body's object, after each fixed step.

#include "platform/engine/Component.h"
#include "platform/fx/Bounds.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Rigidbody;
namespace detail {
class WorldImpl;
}

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  // Switching kinds mid-contact ends the old contact (its exit is reported) and may begin a new one.
  void SetIsTrigger(bool trigger);
  // The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape, as the physics world last saw it.
  Bounds bounds() const;
  // This collider alone, with the same rules as Physics::Raycast.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 protected:
  // Shape setters call this so the world rebuilds the shape before its next use.
  void ShapeChanged();

 private:
  friend class detail::WorldImpl;
  bool _isTrigger = false;
  int _slot = -1;
};

}  // namespace platform
