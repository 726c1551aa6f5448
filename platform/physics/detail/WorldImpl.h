#pragma once
// Private to platform/physics: the Bullet world behind PhysicsWorld, its collider and body slots, the query tree
// and the contact bookkeeping. Components reach it through PhysicsWorld::impl().

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/fx/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Geometry.h"

namespace platform {
class Collider;
class MeshCollider;
class Rigidbody;
class Mesh;
class GameObject;
class Transform;
}  // namespace platform

namespace platform::detail {

struct ColliderSlot {
  Collider* collider = nullptr;          // null: a free slot
  MeshCollider* meshCollider = nullptr;  // the same collider when it is a mesh (looked up once)
  uint32_t seq = 0;                      // order of joining: ties and pair keys
  int body = -1;                         // the body slot it moves with, or -1 (static)
  int layer = 0;
  bool trigger = false;
  bool listed = false;      // waits in the next sync's list
  bool shapeDirty = true;   // shape (and own object) to rebuild at the next sync
  bool attachDirty = true;  // body to look up again at the next sync
  bool versionValid = false;
  uint64_t version = 0;
  const Transform* parent = nullptr;  // a new parent can leave the version sum unchanged
  Vector3 scale{1.f};
  btTransform shapeWorld;  // the Bullet shape's frame in the world
  QueryShape shape;
  btDbvtNode* leaf = nullptr;
  bool moving = false;  // its leaf is in the tree of colliders that have moved
  // Bullet side.
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers
  int childIndex = -1;                        // place in the body's compound
  const Mesh* meshSource = nullptr;           // mesh colliders: what the shape was built from
  uint64_t meshVersion = 0;
  std::shared_ptr<MeshTree> tree;
};

struct BodySlot {
  Rigidbody* rb = nullptr;
  bool listed = false;  // waits in the next sync's list
  bool dirty = true;    // rebuild the Bullet body at the next sync
  bool inWorld = false;
  bool versionValid = false;
  bool childPosesDirty = false;
  bool movedByStep = false;
  bool kinematic = false;  // as built
  uint64_t version = 0;
  const Transform* parent = nullptr;
  int layer = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::vector<int> solids;    // compound children, in order
  std::vector<int> attached;  // every collider moving with the body
  Vector3 force{0.f}, torque{0.f}, impulse{0.f}, angularImpulse{0.f}, angularDelta{0.f};
  bool movePosition = false, moveRotation = false;
  Vector3 targetPosition{0.f};
  Quaternion targetRotation{1.f, 0.f, 0.f, 0.f};
};

struct TouchPoint {
  uint64_t key;
  int a, b;  // collider slots, a joined first
  bool trigger;
  Vector3 point, normalOnA;  // normal points towards a
  float separation;
  float impulse;
};

struct PairState {
  uint64_t key = 0;
  bool trigger = false;
  Ref<Collider> a, b;
};

enum class PairEvent { Enter, Stay, Exit };

// Hears of moved transforms, so that a sync looks only at the colliders and bodies that changed since the last.
class WorldImpl final : public TransformWatcher {
 public:
  WorldImpl();
  ~WorldImpl();
  void TransformChanged(Transform& t, TransformChange change) override;

  // Membership, called by the components.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ColliderChanged(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void BodyChanged(Rigidbody& rb);

  Rigidbody* AttachedBody(const Collider& c) const;
  Bounds ColliderBounds(const Collider& c);
  bool ColliderRaycast(const Collider& c, const Ray& ray, RaycastHit& hit, float maxDistance);

  Vector3 Velocity(const Rigidbody& rb) const;
  void SetVelocity(Rigidbody& rb, const Vector3& v);
  Vector3 AngularVelocity(const Rigidbody& rb) const;
  void SetAngularVelocity(Rigidbody& rb, const Vector3& v);
  void AddForce(Rigidbody& rb, const Vector3& f, ForceMode mode, bool torque);
  void MovePosition(Rigidbody& rb, const Vector3& p);
  void MoveRotation(Rigidbody& rb, const Quaternion& q);
  bool BodyPose(const Rigidbody& rb, Vector3& p, Quaternion& q);

  void Step(float dt);
  void Sync();
  // Before a query: what joined or changed, and what moved when transforms sync by themselves.
  void SyncForQuery() {
    if (_needsSync ||
        (autoSyncTransforms && (!_syncColliders.empty() || !_syncBodies.empty() || !_meshColliders.empty())))
      Sync();
  }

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
  bool RaycastThroughBullet(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                            QueryTriggerInteraction triggers);

  // Settings.
  Vector3 gravity{0.f, -9.81f, 0.f};
  bool queriesHitTriggers = true;
  bool autoSyncTransforms = true;
  bool reuseFanDirections = true;
  void SetGravity(const Vector3& g);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const;

  int colliderCount() const;
  int bodyCount() const;
  int touchingPairCount() const { return static_cast<int>(_pairs.size()); }
  int64_t stepCount() const { return _steps; }
  int64_t fanCasts() const { return _fanCasts; }
  int64_t fanReuses() const { return _fanReuses; }

  // Broadphase filter, per pair of Bullet objects.
  bool ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const;

 private:
  struct Candidate {
    float nearDistance;
    int slot;
    int first, last;  // ray index range (inclusive) for fans
  };
  // A fan's turns about its unit axis and their angles: the same for every cone of one setting whatever its
  // heading, so kept for the last few settings met; with the directions for the last forward they turned (a
  // guard's two cones look the same way).
  struct FanTurns {
    Vector3 axis{0.f};
    float startAngle = 0.f, angleStep = 0.f;
    int count = -1;
    std::vector<float> turns;  // the x part of every turn, then the y, z and w parts, each stride long
    int stride = 0;
    std::vector<float> angles;
    bool turned = false;
    Vector3 forward{0.f};
    std::vector<Vector3> directions, unitDirections;
  };

  // The colliders and bodies on each watched transform (its tag is the index).
  struct Watched {
    Transform* transform = nullptr;
    std::vector<int> colliders, bodies;
  };
  void Watch(Transform& t, int slot, bool body);
  void Unwatch(Transform& t, int slot, bool body);
  void ListCollider(int slot);
  void ListBody(int body);
  void SyncCollider(int slot);
  void SyncBody(int body);

  ColliderSlot* SlotOf(const Collider& c);
  const ColliderSlot* SlotOf(const Collider& c) const;
  BodySlot* SlotOf(const Rigidbody& rb);
  const BodySlot* SlotOf(const Rigidbody& rb) const;
  int FindBody(const Collider& c) const;
  void Attach(int slot, int body);
  void UpdateCollider(int slot, bool rebuildShape);
  void BuildShape(ColliderSlot& s);
  void BuildOwnObject(int slot);
  void RemoveOwnObject(ColliderSlot& s);
  void UpdateLeaf(int slot);
  void RebuildBody(int body);
  void TearDownBody(BodySlot& b);
  void UpdateChildPoses(BodySlot& b);
  btTransform BodyTransform(const BodySlot& b) const;
  void ApplyPending();
  void WriteBack();
  void ScanContacts();
  struct Side {
    Ref<Collider> collider;
    Ref<Rigidbody> body;
  };
  struct PendingEvent {
    PairEvent type;
    bool trigger;
    Side a, b;
    std::vector<ContactPoint> contacts;  // as a sees them
    Vector3 impulse{0.f};                // on a
    Vector3 relativeVelocity{0.f};       // a minus b
  };
  Side SideOf(int slot) const;
  Vector3 SlotVelocity(int slot) const;
  // removal: exits of a collider leaving the world now (not news of a step).
  void Deliver(std::vector<PendingEvent>& events, bool removal);
  void DeliverSide(const PendingEvent& e, const Side& self, const Side& other, bool flip, bool removal);
  std::vector<PendingEvent> EndPairsOf(int slot);
  void Readd(btCollisionObject* object);
  void ReaddAll();
  bool HitsTriggers(QueryTriggerInteraction q) const;
  bool Accepts(const ColliderSlot& s, LayerMask mask, bool triggers) const;
  void FillHit(RaycastHit& hit, const ColliderSlot& s, const Vector3& o, const Vector3& d, float t,
               const Vector3& n) const;
  void CollectRay(const Vector3& o, const Vector3& d, float length);
  void CollectBox(const Vector3& lo, const Vector3& hi);
  int Cast(const Vector3& o, const Vector3& d, float maxT, LayerMask mask, bool triggers, float& t, Vector3& n);
  // The fan's rays in order, each to miss(i, direction) or hit(i, slot, unit direction, t, normal), where normal()
  // works out the surface normal only for a caller that wants it.
  template <class Miss, class Hit>
  int CastFan(const RayFan& fan, std::vector<Vector3>* directions, Miss&& miss, Hit&& hit);
  FanTurns& TurnsOf(const Vector3& axis, float startAngle, float angleStep, int count);
  void FanRanges(const ColliderSlot& s, const Vector3& o, const Vector3& e1, const Vector3& e2, const Vector3& up,
                 float hLo, float hHi, int slot, float nearDistance, float reach);

  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<btOverlapFilterCallback> _filter;

  std::vector<ColliderSlot> _colliders;
  std::vector<int> _freeColliders;
  std::vector<BodySlot> _bodies;
  std::vector<int> _freeBodies;
  std::vector<Watched> _watched;
  std::vector<int> _freeWatched;
  // What the next sync looks at: changed or moved colliders and bodies, and every mesh collider (its mesh may change).
  std::vector<int> _syncColliders, _syncBodies, _meshColliders;
  uint32_t _nextSeq = 1;
  std::array<uint32_t, 32> _collides{};
  bool _filterDirty = false;
  bool _needsSync = false;  // something joined or changed since the last sync
  bool _destroying = false;
  int64_t _steps = 0;
  int64_t _fanCasts = 0, _fanReuses = 0;

  std::vector<PairState> _pairs;  // touching after the last step, sorted by key
  std::vector<TouchPoint> _touches;
  std::vector<std::unique_ptr<btCollisionShape>> _retiredShapes;
  std::vector<std::unique_ptr<btCollisionObject>> _retiredObjects;
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> _retiredMeshes;

  // Query tree and scratch space (kept between queries so casting allocates nothing once warm).
  // Two query trees: colliders that have stayed where they joined, and those that have moved since (a tree that
  // never changes stays balanced and small moves churn only the small one).
  struct QueryTree {
    btDbvt tree;
    int inserts = 0;  // leaves put in since it was last built from the top
    int moves = 0;    // leaves moved since the last sync
  };
  std::array<QueryTree, 2> _trees;
  QueryTree& TreeOf(const ColliderSlot& s) { return _trees[s.moving ? 1 : 0]; }
  int leafCount() const { return _trees[0].tree.m_leaves + _trees[1].tree.m_leaves; }
  btAlignedObjectArray<const btDbvtNode*> _stack;
  std::vector<int> _found;
  std::vector<Candidate> _candidates;
  std::array<FanTurns, 4> _fanTurns;
  size_t _nextFanTurns = 0;
  const std::vector<float>* _angles = nullptr;  // the current fan's
  // The current fan's rays, in its plane, all lie within these three half-planes when it spans under 180 degrees.
  bool _narrowFan = false;
  Vector2 _fanFirst{0.f}, _fanLast{0.f}, _fanMid{0.f};
  std::vector<float> _bestT;
  std::vector<uint32_t> _bestSeq;
  std::vector<int> _bestSlot;
  std::vector<int> _bestPart;
};

}  // namespace platform::detail
