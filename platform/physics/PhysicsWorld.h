#pragma once
// The physics world of an engine (a service: Engine::Current().Service<PhysicsWorld>()), on Bullet. It steps once
// per fixed step, after every FixedUpdate, then reports trigger and contact changes: exits, then enters, then stays,
// each in a stable order. Colliders and bodies join it by themselves when enabled; Physics is the usual way in.
//
// Settings come from the "physics" member of resources/ProjectSettings.json when the world is created:
//   "physics": {"gravity": [0, -9.81, 0], "queriesHitTriggers": true, "autoSyncTransforms": true,
//               "ignoreLayerCollisions": [["Ghost", "Default"]]}
// Every layer collides with every layer except the ignored pairs (by default "Ghost" with "Default", so the ghost
// passes through walls); a given "ignoreLayerCollisions" replaces that default. Unknown layer names are skipped.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/physics/Physics.h"

namespace platform {

namespace detail {
class WorldImpl;
}

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current engine's world (created on first use); Find does not create it.
  static PhysicsWorld& Get();
  static PhysicsWorld* Find();

  // One step of dt seconds: pick up moved transforms, simulate, write poses back, report contacts.
  void Step(float dt);
  void SyncTransforms();

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
               QueryTriggerInteraction triggers);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                                     QueryTriggerInteraction triggers);
  std::vector<Ref<Collider>> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                           QueryTriggerInteraction triggers);
  int RaycastFan(const RayFan& fan, std::vector<RaycastHit>& hits, std::vector<Vector3>* directions);
  int RaycastFan(const RayFan& fan, FanEnds& ends);
  int RaycastBatch(std::span<const RaycastCommand> rays, std::vector<RaycastHit>& hits, LayerMask mask,
                   QueryTriggerInteraction triggers);
  // The same ray through Bullet's own rayTest, for comparison in tests and benchmarks (no transform pick-up,
  // no layer mask; triggers per the rule given).
  bool RaycastThroughBullet(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                            QueryTriggerInteraction triggers);

  Vector3 gravity() const;
  void SetGravity(const Vector3& gravity);
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  bool autoSyncTransforms() const;
  void SetAutoSyncTransforms(bool on);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // A fan turned exactly as the last fan of its setting takes that fan's ray directions (on by default; benchmarks
  // turn it off to measure fans that work every direction out).
  void SetReuseFanDirections(bool reuse);
  struct FanCounts {
    int64_t fans = 0;    // fans cast
    int64_t reused = 0;  // of those, fans that took the directions of the fan before
  };
  FanCounts fanCounts() const;

  int colliderCount() const;
  int bodyCount() const;
  // Trigger and contact pairs touching after the last step.
  int touchingPairCount() const;
  int64_t stepCount() const;

  detail::WorldImpl& impl() { return *_impl; }

 private:
  std::unique_ptr<detail::WorldImpl> _impl;
};

}  // namespace platform
