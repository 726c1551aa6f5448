/*
 * Keeps each transform's local pose as the source and derives the world pose from it on demand.
 * Local setters store a value and call Touch, which takes a new stamp and marks the subtree dirty;
 * world getters go through Clean, which runs UpdateWorld when needed. World setters convert into
 * the parent's space and then use the local setters. Hierarchy calls work on the owning
 * GameObject's parent and child list, and SetParent hands the change to the engine.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace platform {

void Transform::SetLocalPosition(const Vector3& p) {
  _localPosition = p;
  Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // Kept at unit length so that repeated Rotate calls don't build up rounding error.
  _localRotation = glm::normalize(q);
  Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
  _localScale = s;
  Touch();
}

void Transform::UpdateWorld() const {
  // Read right to left: a point is scaled, then rotated, then moved.
  const Matrix4 local = glm::translate(Matrix4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                        glm::scale(Matrix4(1.f), _localScale);
  if (const Transform* p = parent()) {
    // Brings the parent up to date first, recursing up to the nearest clean ancestor, because the
    // lines below read its cached fields directly.
    p->Clean();
    // The position is exact, from the matrix; rotation and scale are composed on their own, so under a turned
    // parent of uneven scale they are the usual approximation (hence "lossy" scale).
    _worldMatrix = p->_worldMatrix * local;
    _worldPosition = Vector3(p->_worldMatrix * Vector4(_localPosition, 1.f));
    _worldRotation = glm::normalize(p->_worldRotation * _localRotation);
    _worldScale = p->_worldScale * _localScale;
    // The newest stamp on the chain wins: local 5 under a parent at 9 gives 9, and touching this
    // transform next, with stamp 10, gives 10.
    _worldVersion = std::max(_localVersion, p->_worldVersion);
  } else {
    _worldMatrix = local;
    _worldPosition = _localPosition;
    _worldRotation = _localRotation;
    _worldScale = _localScale;
    _worldVersion = _localVersion;
  }
  // The inverse is only marked stale here; worldToLocalMatrix computes it when asked, so
  // transforms that never need it don't pay for it.
  _inverseValid = false;
  _worldDirty = false;
}

Matrix4 Transform::localToWorldMatrix() const { return Clean()._worldMatrix; }

Matrix4 Transform::worldToLocalMatrix() const {
  Clean();
  if (!_inverseValid) {
    _inverseMatrix = glm::inverse(_worldMatrix);
    _inverseValid = true;
  }
  return _inverseMatrix;
}

Vector3 Transform::position() const { return Clean()._worldPosition; }

void Transform::SetPosition(const Vector3& p) {
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
  if (const Transform* par = parent())
    SetLocalPosition(par->InverseTransformPoint(p));
  else
    SetLocalPosition(p);
}

Quaternion Transform::rotation() const { return Clean()._worldRotation; }

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse on the left gives back the local
  // part.
  if (const Transform* p = parent())
    SetLocalRotation(glm::inverse(p->rotation()) * q);
  else
    SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::lossyScale() const { return Clean()._worldScale; }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(Clean()._worldMatrix * Vector4(p, 1.f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.f));
}

void Transform::Translate(const Vector3& delta, Space space) {
  // Self turns the delta by the rotation but doesn't scale it, so a length of 3 moves 3 world
  // units even on a scaled object.
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion r = Quat::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  if (space == Space::Self)
    SetLocalRotation(_localRotation * r);
  else
    SetRotation(r * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion r = Quat::AngleAxis(degrees, axis);
  // The offset from the point is turned, then the orientation by the same rotation: half a turn
  // about y through the origin takes (1,0,0) to (-1,0,0).
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  const Vector3 d = worldPoint - position();
  // A target at nearly the same position gives no usable direction, so the rotation stays as it
  // was.
  if (glm::length(d) > 1e-6f) SetRotation(Quat::LookRotation(d, worldUp));
}

Transform* Transform::parent() const { return _owner->_parent ? &_owner->_parent->_transform : nullptr; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  Engine::Current().Reparent(*_owner, parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(_owner->_children.size()); }

// An index out of range throws std::out_of_range; a negative one becomes a huge size_t and throws
// too.
Transform& Transform::GetChild(int index) const { return _owner->_children.at(static_cast<size_t>(index))->_transform; }

Transform* Transform::Find(std::string_view name) const {
  GameObject* c = _owner->FindChild(name);
  return c ? &c->_transform : nullptr;
}

int Transform::GetSiblingIndex() const {
  const GameObject* p = _owner->_parent;
  if (!p) {
    // A root has no parent's child list to search, so its index is its place among the engine's
    // roots.
    const auto& roots = Engine::Current().roots();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == _owner) return static_cast<int>(i);
    return 0;
  }
  for (size_t i = 0; i < p->_children.size(); ++i)
    if (p->_children[i].get() == _owner) return static_cast<int>(i);
  return 0;
}

void Transform::SetAsLastSibling() {
  GameObject* p = _owner->_parent;
  if (!p) return;
  auto& kids = p->_children;
  for (size_t i = 0; i < kids.size(); ++i) {
    if (kids[i].get() == _owner) {
      // The owning pointer is moved out before the erase, which would otherwise drop it along with
      // its slot. Moving A in A, B, C gives B, C, A.
      auto keep = std::move(kids[i]);
      kids.erase(kids.begin() + static_cast<long>(i));
      kids.push_back(std::move(keep));
      GameObject::StructureChanged();
      return;
    }
  }
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() const {
  GameObject* o = _owner;
  while (o->_parent) o = o->_parent;
  return o->_transform;
}

namespace {
// One counter serves all transforms, which makes the stamps of a parent and a child comparable in
// UpdateWorld.
uint64_t gLastTouch = 0;
}

// Every change takes a stamp newer than all before it, so the newest stamp on the chain changes whenever this
// transform, an ancestor, or the chain itself changes.
void Transform::Touch() {
  // Stamped even when already dirty: Invalidate then returns at once, but the version must still
  // grow.
  _localVersion = ++gLastTouch;
  Invalidate();
}

// A dirty transform has only dirty ones below, whose watchers have all heard already: the walk ends there.
void Transform::Invalidate() {
  if (_worldDirty) return;
  // Set before the watcher is told, so a pose read inside the callback is worked out afresh.
  _worldDirty = true;
  TellWatcher(TransformChange::Moved);
  for (const auto& child : _owner->_children) child->_transform.Invalidate();
}

void Transform::ParentChanged() {
  _worldDirty = true;
  TellWatcher(TransformChange::Reparented);
  for (const auto& child : _owner->_children) child->_transform.ParentChanged();
}

uint64_t Transform::version() const { return Clean()._worldVersion; }

void Transform::SetWatcher(TransformWatcher* watcher, int tag) {
  _watcher = watcher;
  // Removing the watcher also resets the tag to -1, whatever tag was passed.
  _watchTag = watcher ? tag : -1;
}

}  // namespace platform
