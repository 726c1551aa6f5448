#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. The world pose is worked out when first
// asked for after a change and kept until this transform or an ancestor changes again.

#include <cstdint>
#include <string_view>

#include "platform/engine/Math.h"

namespace platform {

class GameObject;

enum class Space { World, Self };

class Transform;

// What happened to a watched transform: it (or an ancestor) moved, it (or an ancestor) got a new parent, or its
// object moved to another layer.
enum class TransformChange { Moved, Reparented, Layer };

// Something that keeps its own copy of where some transforms are (the physics world). A move is told once until
// the transform's world pose is read again (position(), rotation(), version() ...), so a watcher reads the pose
// when it picks the news up; new parents and layers are told every time.
class TransformWatcher {
 public:
  virtual void TransformChanged(Transform& t, TransformChange change) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_owner; }

  const Vector3& localPosition() const { return _localPosition; }
  const Quaternion& localRotation() const { return _localRotation; }
  const Vector3& localScale() const { return _localScale; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return Quat::ToEuler(_localRotation); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vec3::forward; }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }
  void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f)); }

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);

  // Hierarchy (children are owned by their GameObject).
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform& GetChild(int index) const;
  // Direct child with exactly this name, or null.
  Transform* Find(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root() const;

  // Grows on every change of this transform or of an ancestor (including a change of parent), so systems can tell
  // it moved.
  uint64_t version() const;

  // One watcher at a time; the tag is the watcher's own, handed back through watchTag().
  void SetWatcher(TransformWatcher* watcher, int tag = -1);
  TransformWatcher* watcher() const { return _watcher; }
  int watchTag() const { return _watchTag; }

 private:
  friend class GameObject;
  friend class Engine;
  friend struct TemplateBuilder;
  // A change of this transform's own values.
  void Touch();
  // The world poses below (and of) this transform are stale: tells the watchers that have not heard yet.
  void Invalidate();
  // A new parent: every transform below hears of it, whether its pose was read since or not.
  void ParentChanged();
  void TellWatcher(TransformChange change) {
    if (_watcher) _watcher->TransformChanged(*this, change);
  }
  void UpdateWorld() const;
  const Transform& Clean() const {
    if (_worldDirty) UpdateWorld();
    return *this;
  }

  GameObject* _owner;
  Vector3 _localPosition{0.f};
  Quaternion _localRotation{1.f, 0.f, 0.f, 0.f};
  Vector3 _localScale{1.f};
  uint64_t _localVersion = 0;
  TransformWatcher* _watcher = nullptr;
  int _watchTag = -1;
  // The world pose, valid unless _worldDirty; when one is dirty so is every transform below it.
  mutable bool _worldDirty = true;
  mutable bool _inverseValid = false;
  mutable Matrix4 _worldMatrix{1.f};
  mutable Matrix4 _inverseMatrix{1.f};
  mutable Vector3 _worldPosition{0.f};
  mutable Quaternion _worldRotation{1.f, 0.f, 0.f, 0.f};
  mutable Vector3 _worldScale{1.f};
  mutable uint64_t _worldVersion = 0;
};

}  // namespace platform
