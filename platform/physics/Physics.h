#pragma once
// Scene queries and physics settings of the running engine's world (see PhysicsWorld). Queries see every enabled
// collider on an active object; a ray that starts inside a collider does not report it.

#include <limits>
#include <span>
#include <vector>

#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

// Whether a query meets trigger colliders; UseGlobal follows Physics::queriesHitTriggers() (true by default).
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// A fan of rays from one origin, each turned about `up` from `forward`: ray i is turned by angle_i degrees, where
// angle_0 = startAngle and each next angle adds angleStep (summed in float, one ray after the other).
struct RayFan {
  Vector3 origin{0.f};
  Vector3 forward{0.f, 0.f, 1.f};
  Vector3 up{0.f, 1.f, 0.f};
  float startAngle = 0.f;
  float angleStep = 1.f;
  int count = 0;
  float maxDistance = std::numeric_limits<float>::infinity();
  LayerMask layerMask = AllLayers;
  QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal;
  // When set, a ray that misses still gives the point where it ends: origin + direction * maxDistance.
  bool endMisses = false;

  // The ray directions, exactly as the fan casts them (Quat::AngleAxis(angle_i, up) * forward).
  void Directions(std::vector<Vector3>& out) const;
};

// A fan's rays in brief, for casters that need no normals: where each ray ended, and the colliders they ended on as
// runs of neighbouring rays. Far smaller than a hit a ray, which matters when many fans are cast every frame.
struct FanEnds {
  // One per ray: where it hit, or on a miss where it ends (origin + direction * maxDistance, whatever endMisses says).
  std::vector<Vector3> points;
  // Rays first .. first + count - 1 all hit collider, and each run is as long as it can be; rays in no run missed.
  struct Run {
    int first = 0, count = 0;
    Ref<Collider> collider;
  };
  std::vector<Run> runs;
};

// One ray of a batch.
struct RaycastCommand {
  Vector3 origin{0.f};
  Vector3 direction{0.f, 0.f, 1.f};
  float maxDistance = std::numeric_limits<float>::infinity();
};

class Physics {
 public:
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  // Rays longer than this are cut to it.
  static constexpr float MaxRayDistance = 1.0e5f;

  // The nearest collider the ray meets within maxDistance.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                      LayerMask layerMask = AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                      LayerMask layerMask = AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, LayerMask layerMask = AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray meets (one hit each), nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            LayerMask layerMask = AllLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The first collider on the segment from start to end.
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask layerMask = AllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Every collider touching or inside the sphere, in the order they joined the world.
  static std::vector<Ref<Collider>> OverlapSphere(
      const Vector3& center, float radius, LayerMask layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& center, float radius, LayerMask layerMask = AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Casts a whole fan at once: hits[i] is exactly what Raycast(fan.origin, direction i, fan.maxDistance,
  // fan.layerMask, fan.queryTriggerInteraction) gives (a default hit on a miss, but for its point when
  // fan.endMisses is set). Reuses the vectors' storage.
  // Returns the number of rays that hit.
  static int RaycastFan(const RayFan& fan, std::vector<RaycastHit>& hits, std::vector<Vector3>* directions = nullptr);
  // The same fan in brief: ends.points[i] is hits[i].point (or where a miss ends) bit for bit, and the runs give
  // hits[i].collider.
  static int RaycastFan(const RayFan& fan, FanEnds& ends);
  // Any batch of rays: hits[i] is exactly what Raycast gives for rays[i].
  static int RaycastBatch(std::span<const RaycastCommand> rays, std::vector<RaycastHit>& hits,
                          LayerMask layerMask = AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // When on (the default), queries first pick up transforms changed since the last fixed step.
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool on);
  static void SyncTransforms();

  // The layer collision matrix: bodies on layers a and b pass through each other when ignored.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace platform
