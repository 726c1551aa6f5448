/*
 * Mirrors colliders and rigid bodies into a Bullet world and two query trees, and turns Bullet's
 * contacts back into enter, stay and exit callbacks. Changes mostly just mark and list slots; Sync
 * works through the lists later, colliders before bodies, because a body's compound is put
 * together from its colliders' finished shapes. Step runs Sync, then pending moves and forces, one
 * Bullet step, the write-back of poses and at last the contact scan, whose callbacks may change
 * the world again. Slots are reused through free lists, so a component's _slot counts only while
 * the slot points back at it. Shapes and objects taken out of use wait in retired lists until Sync
 * has rebuilt what pointed at them.
 */
#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/detail/ProjectSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/WorldShared.h"

namespace platform::detail {
namespace {

// Layers index a table of 32 rows with 32 bits each, so a number outside 0..31 (-1 or 40, say) is
// read as layer 0.
int LayerOf(const GameObject& o) {
  const int l = o.layer();
  return l >= 0 && l < 32 ? l : 0;
}

// An object on its way out (itself or an ancestor destroyed this frame). It still hears the step's contacts until it
// is gone, but not the exits that colliders going away at the same time report.
bool Going(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->isDestroyPending()) return true;
  return false;
}

// Replaces Bullet's group and mask test. Bullet asks when a pair is about to enter the
// broadphase's cache, not on each step, so a change of layer takes effect only once the object has
// been taken out and added again (see Readd).
class LayerFilter final : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const WorldImpl& world) : _world(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return _world.ObjectsMayTouch(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                  static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const WorldImpl& _world;
};

// No engine at all counts as quitting, so Deliver runs no component callbacks while things are
// being torn down.
bool EngineQuitting() {
  Engine* e = Engine::TryCurrent();
  return !e || e->quitting();
}

// Used unless the settings have an ignoreLayerCollisions member; even an empty list there replaces
// these pairs.
std::vector<std::pair<std::string, std::string>> DefaultIgnoredLayers() { return {{"Ghost", "Default"}}; }

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Set-up

WorldImpl::WorldImpl() {
  // Bullet's default pools (4096 manifolds and algorithms, ~4.5 MB written through at once) dwarf what a level holds;
  // past the pool Bullet allocates one by one.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 256;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  // Each of these gets raw pointers to ones made before it, so the order of creation matters.
  _config = std::make_unique<btDefaultCollisionConfiguration>(pools);
  _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _world =
      std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
  // In place before the first object is added, since adding an object can already make pairs.
  _filter = std::make_unique<LayerFilter>(*this);
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  // Every bit set: all layers collide with each other until a pair is ignored.
  _collides.fill(0xFFFFFFFFu);

  // Project settings: the "physics" member of ProjectSettings.json.
  auto ignored = DefaultIgnoredLayers();
  // The name serves for the error messages too; while it is empty, the settings are not looked at
  // and the defaults stand.
  std::string file;
  const nlohmann::json settings = ProjectSettingsJson(&file);
  if (!file.empty()) {
    const auto* physics = settings.is_object() && settings.contains("physics") ? &settings["physics"] : nullptr;
    if (physics && !physics->is_object()) {
      Log::Error(file + ": \"physics\" must be an object");
      physics = nullptr;
    }
    if (physics) {
      if (auto g = physics->find("gravity"); g != physics->end()) {
        // All three numbers or nothing: a list of two is reported and leaves gravity as it was.
        if (g->is_array() && g->size() == 3 && (*g)[0].is_number() && (*g)[1].is_number() && (*g)[2].is_number())
          gravity = {(*g)[0].get<float>(), (*g)[1].get<float>(), (*g)[2].get<float>()};
        else
          Log::Error(file + ": \"physics.gravity\" must be three numbers");
      }
      if (auto q = physics->find("queriesHitTriggers"); q != physics->end() && q->is_boolean())
        queriesHitTriggers = q->get<bool>();
      if (auto a = physics->find("autoSyncTransforms"); a != physics->end() && a->is_boolean())
        autoSyncTransforms = a->get<bool>();
      if (auto list = physics->find("ignoreLayerCollisions"); list != physics->end()) {
        // The project's list replaces the defaults instead of adding to them, so [] lets every
        // pair of layers collide.
        ignored.clear();
        if (!list->is_array()) Log::Error(file + ": \"physics.ignoreLayerCollisions\" must be a list of name pairs");
        for (const auto& pair : list->is_array() ? *list : nlohmann::json::array()) {
          if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
            ignored.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
          else
            Log::Error(file + ": \"physics.ignoreLayerCollisions\" entries must be two layer names");
        }
      }
    }
  }
  for (const auto& [a, b] : ignored) {
    const int la = Layers::NameToLayer(a), lb = Layers::NameToLayer(b);
    // A pair is dropped when either name gives a negative layer number.
    if (la >= 0 && lb >= 0) IgnoreLayerCollision(la, lb, true);
  }
  // IgnoreLayerCollision has raised this flag, but there are no objects yet whose pairs would need
  // another look.
  _filterDirty = false;
  _world->setGravity(ToBt(gravity));
}

WorldImpl::~WorldImpl() {
  // From here on AddCollider, AddBody, Sync and Step return at once, and RemoveCollider gathers no
  // exits.
  _destroying = true;
  for (auto& b : _bodies) {
    if (!b.rb) continue;
    // Also saves the simulated velocity in the component, which may outlive this world.
    TearDownBody(b);
    b.rb->_slot = -1;
  }
  for (auto& s : _colliders) {
    if (!s.collider) continue;
    RemoveOwnObject(s);
    s.collider->_slot = -1;
  }
  // Transforms that have another watcher by now are left alone.
  for (auto& w : _watched)
    if (w.transform && w.transform->watcher() == this) w.transform->SetWatcher(nullptr);
  // The filter reads this world's slots, so Bullet must not ask it any more once they go.
  _world->getPairCache()->setOverlapFilterCallback(nullptr);
  for (QueryTree& t : _trees) t.tree.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Membership

void WorldImpl::Watch(Transform& t, int slot, bool body) {
  // A transform has one entry in _watched, shared by all colliders and bodies on it; its tag is
  // the index of that entry. The first slot to come makes the entry or takes a freed one, later
  // slots just join its lists.
  int tag = t.watcher() == this ? t.watchTag() : -1;
  if (tag < 0) {
    if (!_freeWatched.empty()) {
      tag = _freeWatched.back();
      _freeWatched.pop_back();
    } else {
      tag = static_cast<int>(_watched.size());
      _watched.emplace_back();
    }
    _watched[tag].transform = &t;
    t.SetWatcher(this, tag);
  }
  (body ? _watched[tag].bodies : _watched[tag].colliders).push_back(slot);
}

void WorldImpl::Unwatch(Transform& t, int slot, bool body) {
  if (t.watcher() != this) return;
  const int tag = t.watchTag();
  Watched& w = _watched[tag];
  auto& list = body ? w.bodies : w.colliders;
  list.erase(std::remove(list.begin(), list.end(), slot), list.end());
  // The entry stays while anything still needs it: with a collider and a body on one object,
  // removing the collider keeps the transform watched for the body.
  if (!w.colliders.empty() || !w.bodies.empty()) return;
  t.SetWatcher(nullptr);
  w.transform = nullptr;
  _freeWatched.push_back(tag);
}

// Only lists the slots; poses and shapes are worked out in the next Sync, so several moves in
// between cost one update.
void WorldImpl::TransformChanged(Transform& t, TransformChange change) {
  const int tag = t.watchTag();
  if (tag < 0 || tag >= static_cast<int>(_watched.size())) return;
  const Watched& w = _watched[tag];
  for (int slot : w.colliders) {
    // A new parent may put the collider under another body.
    if (change == TransformChange::Reparented) _colliders[slot].attachDirty = true;
    ListCollider(slot);
  }
  // Listing is enough for a body: SyncBody finds the move by comparing the transform's version and
  // parent.
  for (int body : w.bodies) ListBody(body);
}

void WorldImpl::ListCollider(int slot) {
  ColliderSlot& s = _colliders[slot];
  // The flag keeps a slot from being listed twice: a collider that is moved and then resized
  // before a Sync has one entry.
  if (s.listed) return;
  s.listed = true;
  _syncColliders.push_back(slot);
}

// Bodies are also listed while colliders are being synced, which is why Sync takes the body list
// second.
void WorldImpl::ListBody(int body) {
  BodySlot& b = _bodies[body];
  if (b.listed) return;
  b.listed = true;
  _syncBodies.push_back(body);
}

// The index alone proves nothing, as slots are reused. Only a slot that points back at this very
// collider is its own; otherwise the answer is null, which callers take as not in this world.
ColliderSlot* WorldImpl::SlotOf(const Collider& c) {
  return c._slot >= 0 && c._slot < static_cast<int>(_colliders.size()) && _colliders[c._slot].collider == &c
             ? &_colliders[c._slot]
             : nullptr;
}
// Borrows the other overload, which changes nothing.
const ColliderSlot* WorldImpl::SlotOf(const Collider& c) const { return const_cast<WorldImpl*>(this)->SlotOf(c); }
BodySlot* WorldImpl::SlotOf(const Rigidbody& rb) {
  return rb._slot >= 0 && rb._slot < static_cast<int>(_bodies.size()) && _bodies[rb._slot].rb == &rb
             ? &_bodies[rb._slot]
             : nullptr;
}
const BodySlot* WorldImpl::SlotOf(const Rigidbody& rb) const { return const_cast<WorldImpl*>(this)->SlotOf(rb); }

// Adding a collider twice does nothing. Only the bookkeeping is done here; its body, Bullet shape
// and tree leaf come with the next Sync.
void WorldImpl::AddCollider(Collider& c) {
  if (_destroying || SlotOf(c)) return;
  int slot;
  if (!_freeColliders.empty()) {
    slot = _freeColliders.back();
    _freeColliders.pop_back();
  } else {
    slot = static_cast<int>(_colliders.size());
    _colliders.emplace_back();
  }
  ColliderSlot& s = _colliders[slot];
  // Clears whatever the slot's last user left behind.
  s = ColliderSlot{};
  s.collider = &c;
  s.meshCollider = dynamic_cast<MeshCollider*>(&c);
  // Counts up with each collider added, where slot numbers come back. It gives pairs and compound
  // children a stable order, and a new collider in a reused slot gets a pair key of its own.
  s.seq = _nextSeq++;
  s.layer = LayerOf(c.gameObject());
  s.trigger = c.isTrigger();
  c._slot = slot;
  Watch(c.transform(), slot, false);
  if (s.meshCollider) _meshColliders.push_back(slot);
  ListCollider(slot);
  _needsSync = true;
}

// The steps are ordered: exits are gathered while the slot still knows its body, then the slot is
// emptied and freed, and only then do callbacks run.
void WorldImpl::RemoveCollider(Collider& c) {
  ColliderSlot* sp = SlotOf(c);
  if (!sp) return;
  const int slot = c._slot;
  std::vector<PendingEvent> exits;
  if (!_destroying) exits = EndPairsOf(slot);
  ColliderSlot& s = _colliders[slot];
  if (s.body >= 0) {
    BodySlot& b = _bodies[s.body];
    b.attached.erase(std::remove(b.attached.begin(), b.attached.end(), slot), b.attached.end());
    if (!s.trigger) {
      // Only solids are children of the body's compound; a trigger has an object of its own, so
      // the body need not change for it.
      b.dirty = true;
      ListBody(s.body);
    }
  }
  Unwatch(c.transform(), slot, false);
  if (s.meshCollider) _meshColliders.erase(std::find(_meshColliders.begin(), _meshColliders.end(), slot));
  RemoveOwnObject(s);
  // Must come before the slot is reset, which forgets the leaf and the tree it is in.
  if (s.leaf) TreeOf(s).tree.remove(s.leaf);
  // Parked rather than destroyed, because the body's compound may point at this shape until
  // RebuildBody has run.
  if (s.btShape) _retiredShapes.push_back(std::move(s.btShape));
  if (s.triangles) _retiredMeshes.push_back(std::move(s.triangles));
  s = ColliderSlot{};
  _freeColliders.push_back(slot);
  c._slot = -1;
  // Last, because a callback may add or remove colliders, which can move or refill the slots that
  // references above point into.
  if (!exits.empty()) Deliver(exits, true);
}

void WorldImpl::ColliderChanged(Collider& c) {
  ColliderSlot* s = SlotOf(c);
  if (!s) return;
  s->shapeDirty = true;
  _needsSync = true;
  ListCollider(c._slot);
  // Turning into a trigger or a solid takes the collider out of the body's compound or puts it in.
  // The body is marked here because UpdateCollider marks it only for solids, and a new trigger
  // would otherwise stay in the compound.
  if (s->trigger != c.isTrigger()) {
    s->trigger = c.isTrigger();
    if (s->body >= 0) {
      _bodies[s->body].dirty = true;
      ListBody(s->body);
    }
  }
}

// Colliders are not attached here: those on this object and below are marked, and the next Sync
// finds each one's nearest body.
void WorldImpl::AddBody(Rigidbody& rb) {
  if (_destroying || SlotOf(rb)) return;
  int slot;
  if (!_freeBodies.empty()) {
    slot = _freeBodies.back();
    _freeBodies.pop_back();
  } else {
    slot = static_cast<int>(_bodies.size());
    _bodies.emplace_back();
  }
  BodySlot& b = _bodies[slot];
  b = BodySlot{};
  b.rb = &rb;
  b.layer = LayerOf(rb.gameObject());
  rb._slot = slot;
  Watch(rb.transform(), slot, true);
  ListBody(slot);
  // Colliders at or below it may move with it now.
  const auto below = [this](const auto& self, GameObject& o) -> void {
    // The tag is an index into _watched only if this world is the watcher.
    if (o.transform().watcher() == this)
      for (int c : _watched[o.transform().watchTag()].colliders) {
        _colliders[c].attachDirty = true;
        ListCollider(c);
      }
    // Goes on below objects that have a body of their own; FindBody still picks the nearer one for
    // colliders there, and Attach does nothing if that is the body they had.
    for (const auto& child : o.children()) self(self, *child);
  };
  below(below, rb.gameObject());
  _needsSync = true;
}

// Takes the body down first, so that its compound is retired before its colliders are set free and
// the slot is emptied.
void WorldImpl::RemoveBody(Rigidbody& rb) {
  BodySlot* b = SlotOf(rb);
  if (!b) return;
  const int slot = rb._slot;
  TearDownBody(*b);
  // Its colliders stay static or move with a body further up.
  for (int c : b->attached) {
    // Cut loose at once, as the slot may go to another body before the next Sync.
    _colliders[c].body = -1;
    _colliders[c].attachDirty = true;
    // Set by hand: if no body further up is found, Attach sees -1 on both sides and returns early,
    // and the collider would never get a static object of its own.
    _colliders[c].shapeDirty = true;
    ListCollider(c);
  }
  Unwatch(rb.transform(), slot, true);
  *b = BodySlot{};
  _freeBodies.push_back(slot);
  // FindBody now passes over this component even while it still sits on its object.
  rb._slot = -1;
  _needsSync = true;
}

// Any change to mass, drag, constraints or the like leads to a full rebuild in the next Sync; the
// velocity is carried over by TearDownBody.
void WorldImpl::BodyChanged(Rigidbody& rb) {
  BodySlot* b = SlotOf(rb);
  if (!b) return;
  b->dirty = true;
  _needsSync = true;
  ListBody(rb._slot);
  // Mesh colliders change their Bullet shape between moving (convex hull) and still (triangles).
  for (int c : b->attached)
    if (_colliders[c].meshCollider) {
      _colliders[c].shapeDirty = true;
      ListCollider(c);
    }
}

// Walks from the collider's own object upwards and takes the first Rigidbody that has a slot here,
// so the nearest one wins. A Rigidbody not in this world is skipped, and the search goes on above
// it. -1 means the collider stands still.
int WorldImpl::FindBody(const Collider& c) const {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
    for (const auto& comp : o->components()) {
      const auto* rb = dynamic_cast<const Rigidbody*>(comp.get());
      if (rb && SlotOf(*rb)) return rb->_slot;
    }
  }
  return -1;
}

Rigidbody* WorldImpl::AttachedBody(const Collider& c) const {
  // The slot knows unless a new parent or a body coming or going has yet to be looked at.
  const ColliderSlot* s = SlotOf(c);
  // FindBody walks the parents as they are now, so the answer is right even before the next Sync
  // has attached the collider.
  const int b = s && !s->attachDirty ? s->body : FindBody(c);
  return b >= 0 ? _bodies[b].rb : nullptr;
}

// Moves the collider between the attached lists of two bodies, -1 standing for none. For a solid
// both bodies are rebuilt, since one loses a compound child and the other gains it.
void WorldImpl::Attach(int slot, int body) {
  ColliderSlot& s = _colliders[slot];
  if (s.body == body) return;
  if (s.body >= 0) {
    BodySlot& old = _bodies[s.body];
    old.attached.erase(std::remove(old.attached.begin(), old.attached.end(), slot), old.attached.end());
    if (!s.trigger) {
      old.dirty = true;
      ListBody(s.body);
    }
  }
  s.body = body;
  if (body >= 0) {
    _bodies[body].attached.push_back(slot);
    if (!s.trigger) {
      _bodies[body].dirty = true;
      ListBody(body);
    }
  }
  // The Bullet shape depends on the body: margins, the choice between hull and triangles, and
  // whether the collider has its own object. SyncCollider reads this flag after attaching, so the
  // rebuild happens in the same pass.
  s.shapeDirty = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Shapes and Bullet objects

void WorldImpl::UpdateCollider(int slot, bool rebuildShape) {
  // Works out the query shape in world space, then updates Bullet by the cheapest way that will
  // do: a new shape, a new pose for the collider's own object, or new child poses in the body's
  // compound.
  ColliderSlot& s = _colliders[slot];
  Collider& c = *s.collider;
  const Transform& t = c.transform();
  const Vector3 scale = t.lossyScale();
  const Vector3 absScale = glm::abs(scale);
  const Quaternion rot = t.rotation();
  // Bullet's shapes have the scale worked into their sizes, so a new scale needs a new shape,
  // where a new position or rotation does not.
  if (scale != s.scale) rebuildShape = true;
  s.scale = scale;

  if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
    const Vector3 centre = t.TransformPoint(box->center());
    // Negative sizes and scales count by their amount: size (2, 4, 6) at scale (1, -2, 1) gives
    // half extents (1, 4, 3).
    MakeBox(s.shape, centre, rot, glm::abs(box->size()) * absScale * 0.5f);
    s.shapeWorld = MakeTransform(centre, rot);
  } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
    const Vector3 centre = t.TransformPoint(sphere->center());
    // The largest scale rules, so that the shape stays a sphere: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5.
    MakeSphere(s.shape, centre, std::fabs(sphere->radius()) * std::max({absScale.x, absScale.y, absScale.z}));
    s.shapeWorld = MakeTransform(centre, rot);
  } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
    const int axis = Mathf::Clamp(capsule->direction(), 0, 2);
    // The radius grows with the larger scale of the two axes across the capsule. Height 2 and
    // radius 0.5 along y at scale (1, 3, 2) give radius 1 and half = 2 * 3 * 0.5 - 1 = 2, a
    // segment of length 4. When the caps take up the whole height, half is 0 and a sphere remains.
    float other = 0.f;
    for (int k = 0; k < 3; ++k)
      if (k != axis) other = std::max(other, absScale[k]);
    const float r = std::fabs(capsule->radius()) * other;
    const float half = std::max(0.f, std::fabs(capsule->height()) * absScale[axis] * 0.5f - r);
    Vector3 unit(0.f);
    unit[axis] = 1.f;
    const Vector3 centre = t.TransformPoint(capsule->center());
    const Vector3 dir = rot * unit;
    MakeCapsule(s.shape, centre - dir * half, centre + dir * half, r);
    s.shapeWorld = MakeTransform(centre, rot);
  } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(&c)) {
    const auto mesh = meshCollider->sharedMesh();
    // The tree is in the mesh's own space, so it is built again for another mesh, a new version or
    // a changed convex flag, but not for a move or a new scale; MakeMesh takes those from the
    // matrix.
    if (!s.tree || mesh.get() != s.meshSource || (mesh && mesh->version() != s.meshVersion) ||
        s.tree->convex != meshCollider->convex()) {
      // A new tree instead of a change to the old one, which query shapes share as const. Without
      // a mesh it stays empty, and BuildShape then makes no Bullet shape.
      auto tree = std::make_shared<MeshTree>();
      if (mesh) tree->Build(mesh->vertices(), mesh->triangles(), meshCollider->convex());
      s.tree = tree;
      s.meshSource = mesh.get();
      s.meshVersion = mesh ? mesh->version() : 0;
      rebuildShape = true;
    }
    MakeMesh(s.shape, s.tree, t.localToWorldMatrix());
    s.shapeWorld = MakeTransform(t.position(), rot);
  }

  if (rebuildShape) {
    BuildShape(s);
    BuildOwnObject(slot);
    if (s.body >= 0 && !s.trigger) {
      // The compound still points at the shape just retired, so the body has to be rebuilt before
      // Sync clears the retired lists.
      _bodies[s.body].dirty = true;
      ListBody(s.body);
    }
  } else if (s.object) {
    // Both poses are set, so Bullet sees the object at its new place and not on a way there.
    s.object->setWorldTransform(s.shapeWorld);
    s.object->setInterpolationWorldTransform(s.shapeWorld);
  } else if (s.body >= 0) {
    // A solid on a body has no object of its own; only its place within the compound has changed.
    _bodies[s.body].childPosesDirty = true;
    ListBody(s.body);
  }
  // Comes last because it reads the bounds just worked out, and on every path, as each of them may
  // have changed those bounds.
  UpdateLeaf(slot);
}

namespace {
// Bullet's shapes are no thinner than this: a box or sphere of size 0 gives it no volume to collide with.
constexpr float kThinnestShape = 1e-4f;
// A dynamic body weighs at least this: Bullet reads a mass of 0 as a static body.
constexpr float kLightestBody = 1e-6f;
// A leaf's margin grows by this per unit of distance from the origin, where a float's spacing grows too.
constexpr float kLeafMarginPerUnit = 1e-6f;
}  // namespace

// Turns the query shape into Bullet's counterpart, centred on its own origin, with the pose left
// to shapeWorld. The least thickness applies here only; the query shape keeps its exact size.
void WorldImpl::BuildShape(ColliderSlot& s) {
  if (s.btShape) _retiredShapes.push_back(std::move(s.btShape));
  if (s.triangles) _retiredMeshes.push_back(std::move(s.triangles));
  // A collider without a body, or any trigger, gets its own collision object; other solids become
  // children of a body's compound.
  const bool ownObject = s.body < 0 || s.trigger;
  switch (s.shape.kind) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(glm::max(s.shape.half, Vector3(kThinnestShape))));
      // Still shapes keep their exact corners (contacts and triggers match the query shapes).
      if (ownObject) box->setMargin(0.f);
      s.btShape = std::move(box);
      break;
    }
    case ShapeKind::Sphere:
      s.btShape = std::make_unique<btSphereShape>(std::max(s.shape.radius, kThinnestShape));
      break;
    case ShapeKind::Capsule: {
      const float r = std::max(s.shape.radius, kThinnestShape);
      const float height = glm::length(s.shape.p1 - s.shape.p0);
      const auto* capsule = dynamic_cast<CapsuleCollider*>(s.collider);
      const int axis = capsule ? Mathf::Clamp(capsule->direction(), 0, 2) : 1;
      // The length between the end centres, which is also what Bullet calls a capsule's height. A
      // segment of no length becomes a plain sphere.
      if (height <= 0.f)
        s.btShape = std::make_unique<btSphereShape>(r);
      else if (axis == 0)
        s.btShape = std::make_unique<btCapsuleShapeX>(r, height);
      else if (axis == 2)
        s.btShape = std::make_unique<btCapsuleShapeZ>(r, height);
      else
        s.btShape = std::make_unique<btCapsuleShape>(r, height);
      break;
    }
    case ShapeKind::Mesh: {
      const MeshTree* tree = s.tree.get();
      // No triangles means no Bullet shape: BuildOwnObject and RebuildBody then leave the collider
      // out.
      if (!tree || tree->empty()) break;
      s.meshVertices.clear();
      for (const auto& v : tree->vertices) {
        // The scale goes into the vertices because shapeWorld holds only position and rotation.
        const Vector3 scaled = v * s.scale;
        s.meshVertices.insert(s.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
      }
      // Means a solid on a body that Bullet moves by itself. On a kinematic body, or as a trigger,
      // a mesh that is not convex keeps its triangles.
      const bool moving = s.body >= 0 && !s.trigger && !_bodies[s.body].rb->isKinematic();
      if (tree->convex || moving) {
        if (moving && !tree->convex)
          Log::Warning("MeshCollider on '" + s.collider->gameObject().name() +
                       "' moves with a body: its convex hull is used");
        auto hull = std::make_unique<btConvexHullShape>();
        for (size_t i = 0; i + 2 < s.meshVertices.size(); i += 3)
          hull->addPoint(btVector3(s.meshVertices[i], s.meshVertices[i + 1], s.meshVertices[i + 2]), false);
        if (ownObject) hull->setMargin(0.f);
        // The points were added with false, which puts off the bounds, so they are worked out once
        // for all of them. It follows setMargin because the bounds include the margin.
        hull->recalcLocalAabb();
        s.btShape = std::move(hull);
      } else {
        // Bullet's vertex array keeps pointers and copies nothing, so the indices and vertices
        // live in the slot and must stay unchanged as long as the shape is in use.
        s.meshIndices.assign(tree->triangles.begin(), tree->triangles.end());
        s.triangles = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(s.meshIndices.size() / 3), s.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(s.meshVertices.size() / 3), s.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
        s.btShape = std::make_unique<btBvhTriangleMeshShape>(s.triangles.get(), true);
      }
      break;
    }
  }
}

// Replaces the collider's own object, if it should have one. A trigger on a body gets one too:
// inside the compound it would push things like a solid.
void WorldImpl::BuildOwnObject(int slot) {
  ColliderSlot& s = _colliders[slot];
  RemoveOwnObject(s);
  const bool own = s.body < 0 || s.trigger;
  if (!own || !s.btShape) return;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(s.btShape.get());
  object->setWorldTransform(s.shapeWorld);
  object->setInterpolationWorldTransform(s.shapeWorld);
  // A trigger on a body moves along with it and is therefore kinematic; anything without a body is
  // static.
  int flags = s.body >= 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Contacts are still found, which ScanContacts needs, but Bullet does not push anything apart
  // over them.
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setActivationState(DISABLE_DEACTIVATION);
  // The index and the kind lead from a Bullet object back to its slot. They must be set before the
  // object is added, as the filter may be asked about it right then.
  object->setUserIndex(slot);
  object->setUserIndex2(kColliderObject);
  _world->addCollisionObject(object.get());
  s.object = std::move(object);
}

void WorldImpl::RemoveOwnObject(ColliderSlot& s) {
  if (!s.object) return;
  _world->removeCollisionObject(s.object.get());
  // Kept until the end of the next Sync and not destroyed on the spot.
  _retiredObjects.push_back(std::move(s.object));
}

// Keeps the collider's entry in the query trees. A leaf's bounds are wider than the shape, so
// finding a leaf means only that the shape itself has to be tested.
void WorldImpl::UpdateLeaf(int slot) {
  ColliderSlot& s = _colliders[slot];
  // The largest coordinate sets the extra margin: at 1000 units from the origin it is 0.001 on top
  // of kLeafMargin.
  const float big = std::max({std::fabs(s.shape.lo.x), std::fabs(s.shape.lo.y), std::fabs(s.shape.lo.z),
                              std::fabs(s.shape.hi.x), std::fabs(s.shape.hi.y), std::fabs(s.shape.hi.z)});
  const btVector3 margin(btScalar(kLeafMargin + big * kLeafMarginPerUnit),
                         btScalar(kLeafMargin + big * kLeafMarginPerUnit),
                         btScalar(kLeafMargin + big * kLeafMarginPerUnit));
  const btDbvtVolume volume = btDbvtVolume::FromMM(ToBt(s.shape.lo) - margin, ToBt(s.shape.hi) + margin);
  // The slot number itself travels as the leaf's data, so a null pointer here means slot 0 and not
  // a missing collider.
  void* data = reinterpret_cast<void*>(static_cast<intptr_t>(slot));
  // The first leaf fits closely and goes into the tree of still colliders; many never move and
  // need no room.
  if (!s.leaf) {
    s.leaf = TreeOf(s).tree.insert(volume, data);
    ++TreeOf(s).inserts;
    return;
  }
  // A collider that moves gets a leaf with room to move in, and the tree changes only when it leaves that room:
  // walking guards would otherwise take their leaves out and put them back every frame.
  if (s.leaf->volume.Contain(volume)) return;
  const btVector3 room(kMovingLeafRoom, kMovingLeafRoom, kMovingLeafRoom);
  btDbvtVolume roomy = btDbvtVolume::FromMM(volume.Mins() - room, volume.Maxs() + room);
  if (!s.moving) {
    // Its first move: over to the tree of moving colliders for good.
    _trees[0].tree.remove(s.leaf);
    s.moving = true;
    s.leaf = _trees[1].tree.insert(roomy, data);
    ++_trees[1].inserts;
    return;
  }
  _trees[1].tree.update(s.leaf, roomy);
  // Counted so that Sync rebalances this tree only after leaves have moved.
  ++_trees[1].moves;
}

// Position and rotation only: the scale is already in the child shapes.
btTransform WorldImpl::BodyTransform(const BodySlot& b) const {
  const Transform& t = b.rb->transform();
  return MakeTransform(t.position(), t.rotation());
}

// Takes the body out of Bullet and keeps its velocity in the component, from where RebuildBody
// gives it to the next one. b.kinematic is how the body was built, which may differ from what the
// component says by now; a body built as kinematic leaves the stored velocity as it is.
void WorldImpl::TearDownBody(BodySlot& b) {
  if (b.body) {
    if (!b.kinematic) {
      b.rb->_velocity = FromBt(b.body->getLinearVelocity());
      b.rb->_angularVelocity = FromBt(b.body->getAngularVelocity());
    }
    if (b.inWorld) _world->removeRigidBody(b.body.get());
    _retiredObjects.push_back(std::move(b.body));
  }
  b.inWorld = false;
  if (b.compound) _retiredShapes.push_back(std::move(b.compound));
  if (b.empty) _retiredShapes.push_back(std::move(b.empty));
  b.solids.clear();
}

// Makes the body anew from its component and its attached colliders. Those must have been synced
// first, as their shapes and world poses are used as they stand.
void WorldImpl::RebuildBody(int index) {
  BodySlot& b = _bodies[index];
  Rigidbody& rb = *b.rb;
  TearDownBody(b);
  for (int slot : b.attached)
    if (!_colliders[slot].trigger && _colliders[slot].btShape) b.solids.push_back(slot);
  // In the order the colliders joined the world, however they came to be attached.
  std::sort(b.solids.begin(), b.solids.end(), [this](int x, int y) { return _colliders[x].seq < _colliders[y].seq; });
  const btTransform bodyT = BodyTransform(b);
  const btTransform toBody = bodyT.inverse();
  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderSlot& s = _colliders[b.solids[i]];
    // Child poses are relative to the body: with the body at x = 10, unturned, and a collider at x
    // = 12, the child sits at x = 2.
    b.compound->addChildShape(toBody * s.shapeWorld, s.btShape.get());
    s.childIndex = static_cast<int>(i);
  }
  btCollisionShape* shape = b.compound.get();
  if (b.solids.empty()) {
    b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
  }
  b.kinematic = rb.isKinematic();
  // Bullet takes kinematic bodies with mass 0; for the others a mass of 0 is raised to
  // kLightestBody so that they can move.
  const float mass = b.kinematic ? 0.f : std::max(rb.mass(), kLightestBody);
  btVector3 inertia(0, 0, 0);
  if (mass > 0.f) {
    // An empty shape has no inertia to work out, and Bullet would not turn a body with an inertia
    // of 0. A tenth of the mass on each axis stands in: mass 2 gives 0.2.
    if (!b.solids.empty())
      b.compound->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (mass * 0.1f);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = bodyT;
  info.m_friction = 0.6f;
  info.m_restitution = 0.f;
  // Bullet's damping is the part of the velocity lost in a second, while drag is a rate of decay.
  // 1 - e^-drag converts it: drag 1 gives about 0.632, so about 0.368 of the speed is left after
  // one second. Negative drag counts as 0.
  info.m_linearDamping = Mathf::Clamp(1.f - std::exp(-std::max(0.f, rb.drag())), 0.f, 1.f);
  info.m_angularDamping = Mathf::Clamp(1.f - std::exp(-std::max(0.f, rb.angularDrag())), 0.f, 1.f);
  b.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *b.body;
  if (b.kinematic) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  body.setActivationState(DISABLE_DEACTIVATION);
  body.setUserIndex(index);
  body.setUserIndex2(kBodyObject);
  // Set before the body is added, because addRigidBody gives the world's gravity to a dynamic body
  // without this flag.
  if (!rb.useGravity()) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const RigidbodyConstraints c = rb.constraints();
  // A factor of 0 stops movement along a frozen axis, 1 leaves it free.
  const btVector3 linear(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                         HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                         HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
  const btVector3 angular(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                          HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                          HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  // Up to date before addRigidBody, as the filter reads the layer, the kinematic flag and the
  // solids of this slot.
  b.layer = LayerOf(rb.gameObject());
  _world->addRigidBody(&body);
  if (!rb.useGravity()) body.setGravity(btVector3(0, 0, 0));
  if (!b.kinematic) {
    body.setLinearVelocity(ToBt(rb._velocity) * linear);
    body.setAngularVelocity(ToBt(rb._angularVelocity) * angular);
  }
  b.inWorld = true;
  b.dirty = false;
  b.childPosesDirty = false;
  // Remembers the pose the body was built at, so that SyncBody does not take it for a teleport.
  b.version = rb.transform().version();
  b.parent = rb.transform().parent();
  b.versionValid = true;
}

// Puts the children back where their colliders are, as seen from the body. b.solids and the
// compound's children have the same order, so one index serves both. The bounds are put off with
// false and worked out once at the end.
void WorldImpl::UpdateChildPoses(BodySlot& b) {
  if (!b.compound || b.solids.empty()) return;
  const btTransform toBody = BodyTransform(b).inverse();
  for (size_t i = 0; i < b.solids.size(); ++i)
    b.compound->updateChildTransform(static_cast<int>(i), toBody * _colliders[b.solids[i]].shapeWorld, false);
  b.compound->recalculateLocalAabb();
}

// Leaving the world drops the object's cached pairs, and joining it again puts each possible pair
// to the filter afresh.
void WorldImpl::Readd(btCollisionObject* object) {
  if (!object) return;
  if (auto* body = btRigidBody::upcast(object)) {
    // Saved because addRigidBody overwrites it with the world's gravity.
    const btVector3 g = body->getGravity();
    _world->removeRigidBody(body);
    _world->addRigidBody(body);
    body->setGravity(g);
  } else {
    _world->removeCollisionObject(object);
    _world->addCollisionObject(object);
  }
}

void WorldImpl::ReaddAll() {
  for (auto& s : _colliders)
    if (s.collider && s.object) Readd(s.object.get());
  for (auto& b : _bodies)
    if (b.rb && b.body && b.inWorld) Readd(b.body.get());
}

// ---------------------------------------------------------------------------------------------------------------
// Transforms in, poses out

// Only what is listed: colliders and bodies that joined, changed or moved since the last sync.
void WorldImpl::Sync() {
  if (_destroying) return;
  _needsSync = false;
  if (_filterDirty) {
    _filterDirty = false;
    ReaddAll();
  }
  // Meshes are compared on every Sync, so an edit to a shared mesh reaches all its colliders
  // without a call to ColliderChanged.
  for (int slot : _meshColliders) {
    const ColliderSlot& s = _colliders[slot];
    const auto mesh = s.meshCollider->sharedMesh();
    if (mesh.get() != s.meshSource || (mesh && mesh->version() != s.meshVersion)) ListCollider(slot);
  }
  // In slot order, as every slot was once looked at in turn.
  std::sort(_syncColliders.begin(), _syncColliders.end());
  // Goes by index and reads the size each time, so an entry added meanwhile is handled too, even
  // if the vector's storage moves.
  for (size_t i = 0; i < _syncColliders.size(); ++i) SyncCollider(_syncColliders[i]);
  _syncColliders.clear();
  // Leaves put in one by one (a level loading) make a lopsided tree that every query walks deep: built again from
  // the top once as many have come as the tree held; moved leaves get a little rebalancing, as in Bullet's
  // broadphase.
  for (QueryTree& t : _trees) {
    // A tree of 100 leaves that gains 100 more holds 200, and 100 inserts reach half of that. The
    // floor of 32 keeps small trees from being rebuilt for every few colliders.
    if (t.inserts > 0 && t.inserts >= std::max(t.tree.m_leaves / 2, 32)) {
      t.tree.optimizeTopDown(kTopDownBottomUp);
      t.inserts = 0;
    } else if (t.moves > 0) {
      t.tree.optimizeIncremental(1);
    }
    t.moves = 0;
  }
  // After the colliders, which have just listed their bodies and finished the shapes that
  // RebuildBody collects.
  std::sort(_syncBodies.begin(), _syncBodies.end());
  for (size_t i = 0; i < _syncBodies.size(); ++i) SyncBody(_syncBodies[i]);
  _syncBodies.clear();
  // Only now, when the bodies listed above no longer hold the old shapes. The mesh data goes after
  // the shapes that point into it.
  _retiredShapes.clear();
  _retiredObjects.clear();
  _retiredMeshes.clear();
}

void WorldImpl::SyncCollider(int slot) {
  ColliderSlot& s = _colliders[slot];
  // An entry can outlast its collider. If slot 4 is removed and given out again before a Sync, it
  // is in the list twice: the first pass does the work, and the second finds listed cleared and
  // stops here.
  if (!s.collider || !s.listed) return;
  s.listed = false;
  Collider& c = *s.collider;
  const Transform& t = c.transform();
  // Read at once: the transform tells of its next move only once its pose has been read.
  const uint64_t v = t.version();
  const bool moved = !s.versionValid || v != s.version || t.parent() != s.parent;
  if (s.attachDirty) {
    // Before shapeDirty is read below, because Attach sets it when the body changes.
    Attach(slot, FindBody(c));
    _colliders[slot].attachDirty = false;
  }
  ColliderSlot& cs = _colliders[slot];
  const int layer = LayerOf(c.gameObject());
  if (layer != cs.layer) {
    cs.layer = layer;
    // Matters only for colliders with their own object; a solid on a body meets others by the
    // layer of the body.
    if (cs.object) Readd(cs.object.get());
  }
  bool rebuild = cs.shapeDirty;
  if (MeshCollider* mc = cs.meshCollider) {
    const auto mesh = mc->sharedMesh();
    if (mesh.get() != cs.meshSource || (mesh && mesh->version() != cs.meshVersion)) rebuild = true;
  }
  if (rebuild || moved) UpdateCollider(slot, rebuild);
  ColliderSlot& done = _colliders[slot];
  done.shapeDirty = false;
  // The version read at the start, so a change made since then still shows as a move next time.
  done.version = v;
  done.parent = t.parent();
  done.versionValid = true;
}

void WorldImpl::SyncBody(int index) {
  BodySlot& b = _bodies[index];
  if (!b.rb || !b.listed) return;
  b.listed = false;
  const int layer = LayerOf(b.rb->gameObject());
  if (layer != b.layer) {
    b.layer = layer;
    if (b.body && b.inWorld) Readd(b.body.get());
  }
  // A rebuild takes the pose, the children and the settings all from their current state, so
  // nothing below is left to do.
  if (b.dirty) {
    RebuildBody(index);
    return;
  }
  const uint64_t v = b.rb->transform().version();
  if (!b.versionValid || v != b.version || b.rb->transform().parent() != b.parent) {
    // Moved through its transform: a teleport, velocity kept (a kinematic body gains none from it).
    const btTransform pose = BodyTransform(b);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.version = v;
    b.parent = b.rb->transform().parent();
    b.versionValid = true;
    b.childPosesDirty = true;
  }
  // After the teleport check, which asks for it: the children hang on the body's pose.
  if (b.childPosesDirty) UpdateChildPoses(b);
  b.childPosesDirty = false;
}

// Hands Bullet what MovePosition, MoveRotation and AddForce have gathered since the last step. It
// runs after Sync, so the bodies are up to date and these targets win over a transform moved in
// the same frame.
void WorldImpl::ApplyPending() {
  for (auto& b : _bodies) {
    if (!b.rb || !b.body) continue;
    btRigidBody& body = *b.body;
    if (b.movePosition || b.moveRotation) {
      btTransform pose = body.getWorldTransform();
      if (b.movePosition) pose.setOrigin(ToBt(b.targetPosition));
      if (b.moveRotation) pose.setRotation(ToBt(glm::normalize(b.targetRotation)));
      body.setWorldTransform(pose);
      // A kinematic body keeps its previous pose as the start of the sweep, so it pushes what it meets.
      if (!b.kinematic) body.setInterpolationWorldTransform(pose);
      b.movePosition = b.moveRotation = false;
      // Tells WriteBack that this pose came from the step and has to go to the transform, even for
      // a kinematic body.
      b.movedByStep = true;
    }
    if (!b.kinematic) {
      body.applyCentralForce(ToBt(b.force));
      body.applyTorque(ToBt(b.torque));
      body.applyCentralImpulse(ToBt(b.impulse));
      body.applyTorqueImpulse(ToBt(b.angularImpulse));
      // Impulses change the velocity at once, so the frozen axes are cleared again before the
      // step.
      body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
      // angularDelta is a change of velocity and is added as it is, without regard to inertia.
      body.setAngularVelocity((body.getAngularVelocity() + ToBt(b.angularDelta)) * body.getAngularFactor());
    }
    // Cleared for kinematic bodies too, so nothing stored up acts later when one becomes dynamic.
    b.force = b.torque = b.impulse = b.angularImpulse = b.angularDelta = Vector3(0.f);
  }
}

void WorldImpl::WriteBack() {
  for (size_t i = 0; i < _bodies.size(); ++i) {
    BodySlot& b = _bodies[i];
    if (!b.rb || !b.body) continue;
    // The transform leads a kinematic body; without a move through the body there is nothing to
    // write back.
    if (b.kinematic && !b.movedByStep) continue;
    b.movedByStep = false;
    const btTransform& pose = b.body->getWorldTransform();
    const Vector3 p = FromBt(pose.getOrigin());
    const Quaternion q = glm::normalize(FromBt(pose.getRotation()));
    Transform& t = b.rb->transform();
    // A body at rest leaves its transform alone, so nothing is listed for the next Sync on its
    // account.
    if (p != t.position() || q != t.rotation()) t.SetPositionAndRotation(p, q);
    // The write above is the world's own. Noting the new version here, and for the colliders
    // below, keeps the next Sync from taking it for a teleport.
    b.version = t.version();
    for (int slot : b.attached) {
      ColliderSlot& s = _colliders[slot];
      // Brings query shapes, tree leaves and trigger objects to the new pose now, so the callbacks
      // of this step already see them there.
      UpdateCollider(slot, false);
      _colliders[slot].version = s.collider->transform().version();
    }
    // UpdateCollider has marked the children as moved, but they went along with the body and sit
    // at the same place within it.
    b.childPosesDirty = false;
  }
}

void WorldImpl::Step(float dt) {
  // Written this way round so that a dt that is not a number is turned away along with 0 and
  // negative ones.
  if (_destroying || !(dt > 0.f)) return;
  Sync();
  ApplyPending();
  // With 0 substeps Bullet takes a single step of exactly dt and saves up no leftover time.
  _world->stepSimulation(dt, 0, dt);
  ++_steps;
  WriteBack();
  // Last, since its callbacks may move, add or remove things; by now the poses are written back.
  ScanContacts();
}

// ---------------------------------------------------------------------------------------------------------------
// Contacts and triggers

bool WorldImpl::ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const {
  // Decides for a pair of Bullet objects whether they may meet at all. Dynamic is noted only for
  // bodies; a trigger on a moving body shows up as a trigger with that body's index.
  struct Info {
    int layer = 0, body = -1;
    bool trigger = false, dynamic = false, empty = false;
  };
  auto info = [this](const btCollisionObject* o) {
    Info i;
    const int index = o->getUserIndex();
    if (o->getUserIndex2() == kBodyObject) {
      const BodySlot& b = _bodies[static_cast<size_t>(index)];
      i.layer = b.layer;
      i.body = index;
      i.dynamic = !b.kinematic;
      i.empty = b.solids.empty();
    } else {
      const ColliderSlot& s = _colliders[static_cast<size_t>(index)];
      i.layer = s.layer;
      i.body = s.body;
      i.trigger = s.trigger;
    }
    return i;
  };
  const Info ia = info(a), ib = info(b);
  if (ia.empty || ib.empty) return false;
  // Parts of one body do not meet, for example its trigger and its own solids.
  if (ia.body >= 0 && ia.body == ib.body) return false;
  // At least one side needs a body: a trigger without a body does not notice a wall.
  if (ia.body < 0 && ib.body < 0) return false;
  // Two solids need a dynamic body among them, as otherwise neither could be pushed; with a
  // trigger a kinematic body is enough.
  if (!ia.trigger && !ib.trigger && !ia.dynamic && !ib.dynamic) return false;
  return LayersCollide(ia.layer, ib.layer);
}

WorldImpl::Side WorldImpl::SideOf(int slot) const {
  const ColliderSlot& s = _colliders[slot];
  Side side;
  side.collider = Ref<Collider>(s.collider);
  if (s.body >= 0) side.body = Ref<Rigidbody>(_bodies[s.body].rb);
  return side;
}

// Read after the step, so it is the velocity that the collision has left. A collider without a
// body counts as standing still.
Vector3 WorldImpl::SlotVelocity(int slot) const {
  const ColliderSlot& s = _colliders[slot];
  if (s.body < 0 || !_bodies[s.body].body) return Vector3(0.f);
  return FromBt(_bodies[s.body].body->getLinearVelocity());
}

void WorldImpl::ScanContacts() {
  // Finds the slot behind a contact: a collider's own object names it directly, a body by the
  // child that was hit. If the child number is of no use, a body with a single solid still gives a
  // clear answer; otherwise -1 drops the point.
  auto colliderAt = [this](const btCollisionObject* o, int child) {
    if (o->getUserIndex2() == kColliderObject) return o->getUserIndex();
    const BodySlot& b = _bodies[static_cast<size_t>(o->getUserIndex())];
    if (child >= 0 && child < static_cast<int>(b.solids.size())) return b.solids[child];
    return b.solids.size() == 1 ? b.solids[0] : -1;
  };
  _touches.clear();
  const int manifolds = _dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      int a = colliderAt(m->getBody0(), pt.m_index0);
      int b = colliderAt(m->getBody1(), pt.m_index1);
      if (a < 0 || b < 0 || a == b) continue;
      const bool trigger = _colliders[a].trigger || _colliders[b].trigger;
      const float gap = pt.getDistance();
      // The gap is negative when the shapes overlap. Triggers need them to touch or overlap;
      // solids count as touching up to kContactOffset apart.
      if (trigger ? gap > 0.f : gap > kContactOffset) continue;
      Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from body1 towards body0
      // The older collider becomes a, whichever way round Bullet reports the pair. The normal is
      // turned with the swap, so it still points towards a.
      if (_colliders[a].seq > _colliders[b].seq) {
        std::swap(a, b);
        normal = -normal;
      }
      // Both numbers in one key, the older on top: the pair 2 and 5 gives 2 * 2^32 + 5 in either
      // order, so it can be recognised from step to step.
      const uint64_t key = (static_cast<uint64_t>(_colliders[a].seq) << 32) | _colliders[b].seq;
      const Vector3 point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      _touches.push_back({key, a, b, trigger, point, normal, gap, pt.getAppliedImpulse()});
    }
  }
  // Brings the points of a pair together, and the pairs into the order that _pairs has; stable, so
  // the points of one pair keep Bullet's order.
  std::stable_sort(_touches.begin(), _touches.end(),
                   [](const TouchPoint& x, const TouchPoint& y) { return x.key < y.key; });

  std::vector<PairState> next;
  std::vector<PendingEvent> exits, enters, stays;
  auto makeEvent = [this](PairEvent type, size_t first, size_t last) {
    const TouchPoint& t0 = _touches[first];
    PendingEvent e{type, t0.trigger, SideOf(t0.a), SideOf(t0.b), {}, Vector3(0.f), Vector3(0.f)};
    if (!t0.trigger) {
      for (size_t k = first; k < last; ++k) {
        const TouchPoint& t = _touches[k];
        e.contacts.push_back({t.point, t.normalOnA, t.separation, e.a.collider, e.b.collider});
        // Sums over the points: impulses of 2 and 3 along the same normal (0, 1, 0) give (0, 5,
        // 0).
        e.impulse += t.normalOnA * t.impulse;
      }
      e.relativeVelocity = SlotVelocity(t0.a) - SlotVelocity(t0.b);
    }
    return e;
  };
  // A pair remembers only its colliders, so the bodies are looked up now; a collider that is gone
  // gives none.
  auto exitOf = [](const PairState& p) {
    PendingEvent e{PairEvent::Exit, p.trigger, {p.a, {}}, {p.b, {}}, {}, Vector3(0.f), Vector3(0.f)};
    if (Collider* c = p.a.get()) e.a.body = Ref<Rigidbody>(c->attachedRigidbody());
    if (Collider* c = p.b.get()) e.b.body = Ref<Rigidbody>(c->attachedRigidbody());
    return e;
  };
  // Walks the sorted touches and last step's sorted pairs side by side. With pairs 1 and 3 before
  // and 3 and 5 now, 1 exits, 3 stays and 5 enters.
  size_t prev = 0;
  for (size_t i = 0; i < _touches.size();) {
    size_t end = i;
    while (end < _touches.size() && _touches[end].key == _touches[i].key) ++end;
    const TouchPoint& t = _touches[i];
    while (prev < _pairs.size() && _pairs[prev].key < t.key) exits.push_back(exitOf(_pairs[prev++]));
    const bool known = prev < _pairs.size() && _pairs[prev].key == t.key;
    if (known && _pairs[prev].trigger == t.trigger) {
      stays.push_back(makeEvent(PairEvent::Stay, i, end));
    } else {
      // The same two colliders, but one has become a trigger or stopped being one: the old kind of
      // contact ends and the new kind begins.
      if (known) exits.push_back(exitOf(_pairs[prev]));
      enters.push_back(makeEvent(PairEvent::Enter, i, end));
    }
    if (known) ++prev;
    // Appended in key order, so the list is sorted for the next step's walk.
    next.push_back(
        {t.key, t.trigger, Ref<Collider>(_colliders[t.a].collider), Ref<Collider>(_colliders[t.b].collider)});
    i = end;
  }
  while (prev < _pairs.size()) exits.push_back(exitOf(_pairs[prev++]));
  // Before any callback runs, since one may remove a collider, and EndPairsOf then edits this
  // list.
  _pairs = std::move(next);

  // One list in the order exits, enters, stays.
  exits.insert(exits.end(), std::make_move_iterator(enters.begin()), std::make_move_iterator(enters.end()));
  exits.insert(exits.end(), std::make_move_iterator(stays.begin()), std::make_move_iterator(stays.end()));
  Deliver(exits, false);
}

// Ends all pairs of a collider that is leaving and returns their exits. Taking them out of _pairs
// keeps the next scan from reporting the same exits again.
std::vector<WorldImpl::PendingEvent> WorldImpl::EndPairsOf(int slot) {
  std::vector<PendingEvent> out;
  Collider* c = _colliders[slot].collider;
  // Taken from the slot, which still knows the body at this point.
  const Side self = SideOf(slot);
  for (auto it = _pairs.begin(); it != _pairs.end();) {
    const bool isA = it->a.get() == c, isB = it->b.get() == c;
    if (!isA && !isB) {
      ++it;
      continue;
    }
    PendingEvent e{PairEvent::Exit, it->trigger, {it->a, {}}, {it->b, {}}, {}, Vector3(0.f), Vector3(0.f)};
    if (isA) {
      e.a = self;
      if (Collider* o = it->b.get()) e.b.body = Ref<Rigidbody>(o->attachedRigidbody());
    } else {
      e.b = self;
      if (Collider* o = it->a.get()) e.a.body = Ref<Rigidbody>(o->attachedRigidbody());
    }
    out.push_back(std::move(e));
    it = _pairs.erase(it);
  }
  return out;
}

void WorldImpl::Deliver(std::vector<PendingEvent>& events, bool removal) {
  if (EngineQuitting()) return;
  for (const PendingEvent& e : events) {
    // The stored normal points towards a, so a's side gets the values as they are and b's side
    // gets them turned round.
    DeliverSide(e, e.a, e.b, false, removal);
    DeliverSide(e, e.b, e.a, true, removal);
  }
}

void WorldImpl::DeliverSide(const PendingEvent& e, const Side& self, const Side& other, bool flip, bool removal) {
  Collider* me = self.collider.get();
  // Both colliders must still exist; an earlier callback may have destroyed one.
  if (!me || !other.collider) return;
  // A step's news is dropped for a collider that left the world while earlier callbacks ran.
  if (!removal && (!SlotOf(*me) || !SlotOf(*other.collider))) return;
  GameObject* targets[2] = {&me->gameObject(), nullptr};
  // The body's object hears of it too, but only once if the collider sits on the same object.
  if (Rigidbody* body = self.body.get(); body && &body->gameObject() != targets[0]) targets[1] = &body->gameObject();
  Collision collision;
  if (!e.trigger) {
    collision.collider = other.collider;
    collision.rigidbody = other.body;
    collision.contacts = e.contacts;
    for (auto& cp : collision.contacts) {
      if (flip) cp.normal = -cp.normal;
      cp.thisCollider = self.collider;
      cp.otherCollider = other.collider;
    }
    collision.impulse = flip ? -e.impulse : e.impulse;
    collision.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
  }
  // Held as Refs, because a callback on the first object may destroy the second.
  Ref<GameObject> refs[2] = {Ref<GameObject>(targets[0]), Ref<GameObject>(targets[1])};
  for (auto& target : refs) {
    GameObject* object = target.get();
    if (!object || !object->activeInHierarchy() || (removal && Going(*object))) continue;
    // A copy, because callbacks may add or remove components while the loop runs.
    std::vector<Ref<Component>> components;
    components.reserve(object->components().size());
    for (const auto& comp : object->components()) components.emplace_back(comp.get());
    for (auto& rc : components) {
      Component* comp = rc.get();
      // Looked up for each component, as the one before may have destroyed the collider.
      Collider* otherCollider = other.collider.get();
      if (!comp || !otherCollider) continue;
      try {
        if (e.trigger) {
          if (e.type == PairEvent::Enter)
            comp->OnTriggerEnter(*otherCollider);
          else if (e.type == PairEvent::Stay)
            comp->OnTriggerStay(*otherCollider);
          else
            comp->OnTriggerExit(*otherCollider);
        } else {
          if (e.type == PairEvent::Enter)
            comp->OnCollisionEnter(collision);
          else if (e.type == PairEvent::Stay)
            comp->OnCollisionStay(collision);
          else
            comp->OnCollisionExit(collision);
        }
      } catch (const std::exception& ex) {
        // One component's exception is logged and the remaining ones still get their call.
        Log::Error(ex.what());
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Bodies

Vector3 WorldImpl::Velocity(const Rigidbody& rb) const {
  // Bullet holds the live value for a dynamic body; for a kinematic one, or before the body is
  // built, the component's field is the answer.
  const BodySlot* b = SlotOf(rb);
  if (b && b->body && !b->kinematic) return FromBt(b->body->getLinearVelocity());
  return rb._velocity;
}

void WorldImpl::SetVelocity(Rigidbody& rb, const Vector3& v) {
  const RigidbodyConstraints c = rb.constraints();
  const Vector3 masked(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.f : v.x,
                       HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.f : v.y,
                       HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.f : v.z);
  // Stored in the component as well, so a velocity set before the body exists is picked up by
  // RebuildBody.
  rb._velocity = masked;
  BodySlot* b = SlotOf(rb);
  if (b && b->body && !b->kinematic) b->body->setLinearVelocity(ToBt(masked));
}

Vector3 WorldImpl::AngularVelocity(const Rigidbody& rb) const {
  const BodySlot* b = SlotOf(rb);
  if (b && b->body && !b->kinematic) return FromBt(b->body->getAngularVelocity());
  return rb._angularVelocity;
}

void WorldImpl::SetAngularVelocity(Rigidbody& rb, const Vector3& v) {
  const RigidbodyConstraints c = rb.constraints();
  const Vector3 masked(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.f : v.x,
                       HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.f : v.y,
                       HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.f : v.z);
  rb._angularVelocity = masked;
  BodySlot* b = SlotOf(rb);
  if (b && b->body && !b->kinematic) b->body->setAngularVelocity(ToBt(masked));
}

// Only adds to sums that ApplyPending uses up in the next step, so several calls add together. For
// kinematic bodies and components not in this world it does nothing.
void WorldImpl::AddForce(Rigidbody& rb, const Vector3& f, ForceMode mode, bool torque) {
  BodySlot* b = SlotOf(rb);
  if (!b || rb.isKinematic()) return;
  // The same floor as in RebuildBody, so that multiplying here and dividing in Bullet cancel out.
  const float mass = std::max(rb.mass(), kLightestBody);
  switch (mode) {
    case ForceMode::Force:
      (torque ? b->torque : b->force) += f;
      break;
    // The mass is worked in so that it drops out again: an acceleration of 3 on a mass of 2
    // becomes a force of 6.
    case ForceMode::Acceleration:
      if (torque)
        b->torque += f * mass;
      else
        b->force += f * mass;
      break;
    case ForceMode::Impulse:
      (torque ? b->angularImpulse : b->impulse) += f;
      break;
    // As an impulse of f * mass, a push changes the velocity by exactly f; a turn is added
    // straight to the angular velocity.
    case ForceMode::VelocityChange:
      if (torque)
        b->angularDelta += f;
      else
        b->impulse += f * mass;
      break;
  }
}

// Only notes the target for the next step; of several calls before it, the last one counts.
void WorldImpl::MovePosition(Rigidbody& rb, const Vector3& p) {
  if (BodySlot* b = SlotOf(rb)) {
    b->targetPosition = p;
    b->movePosition = true;
  }
}

void WorldImpl::MoveRotation(Rigidbody& rb, const Quaternion& q) {
  if (BodySlot* b = SlotOf(rb)) {
    b->targetRotation = q;
    b->moveRotation = true;
  }
}

// Returns false and leaves p and q untouched if there is no Bullet body.
bool WorldImpl::BodyPose(const Rigidbody& rb, Vector3& p, Quaternion& q) {
  SyncForQuery();
  const BodySlot* b = SlotOf(rb);
  if (!b || !b->body) return false;
  const btTransform& pose = b->body->getWorldTransform();
  p = FromBt(pose.getOrigin());
  q = glm::normalize(FromBt(pose.getRotation()));
  return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Settings

void WorldImpl::SetGravity(const Vector3& g) {
  gravity = g;
  _world->setGravity(ToBt(g));
  // Bodies without gravity are put back to zero, also one whose setting was turned off but which
  // has not been rebuilt with the Bullet flag yet.
  for (auto& b : _bodies)
    if (b.rb && b.body && !b.rb->useGravity()) b.body->setGravity(btVector3(0, 0, 0));
}

void WorldImpl::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  if (ignore) {
    // The table is kept symmetric: ignoring 0 and 3 clears bit 3 in row 0 and bit 0 in row 3, so
    // LayersCollide may be asked either way round.
    _collides[a] &= ~(1u << b);
    _collides[b] &= ~(1u << a);
  } else {
    _collides[a] |= 1u << b;
    _collides[b] |= 1u << a;
  }
  // Pairs already in Bullet's cache were let in under the old table; the next Sync adds all
  // objects again to have them judged anew.
  _filterDirty = true;
  _needsSync = true;
}

bool WorldImpl::LayersCollide(int a, int b) const {
  // Layers outside the table have no row to look up and collide with everything.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (_collides[a] >> b) & 1u;
}

// Free slots stay in the vector, so they are taken off: 10 slots with 3 free are 7 colliders.
int WorldImpl::colliderCount() const { return static_cast<int>(_colliders.size() - _freeColliders.size()); }

int WorldImpl::bodyCount() const { return static_cast<int>(_bodies.size() - _freeBodies.size()); }

}  // namespace platform::detail
