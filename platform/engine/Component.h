#pragma once
// Components: behaviour attached to a GameObject. The engine calls the lifecycle steps below; see
// docs/architecture.md for the order within a frame.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace platform {

class GameObject;
class Transform;
class FieldVisitor;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;
  // The registered type name (as written in templates).
  const std::string& typeName() const;

  // Lower values run first in creation, scene start and updates; ties run in creation order.
  virtual int ExecutionOrder() const { return 0; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // Serialized fields: visited once to read a template and once to write a copy.
  virtual void Fields(FieldVisitor& /*v*/) {}

  // Component lookups on this component's object (see GameObject).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Timed routines owned by this component.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Delayed calls owned by this component; a named one can be cancelled or tested by name.
  void Invoke(std::function<void()> call, float delay, bool realTime = false);
  void Invoke(const std::string& name, std::function<void()> call, float delay, bool realTime = false);
  void InvokeRepeating(const std::string& name, std::function<void()> call, float delay, float repeatRate);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

 private:
  friend class Engine;
  friend class GameObject;
  friend struct TemplateBuilder;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableDelivered = false;  // OnEnable ran without a matching OnDisable
  bool _destroyPending = false;
  bool _destroyed = false;
  int _order = 0;
  uint64_t _seq = 0;
  int _listIndex = -1;
  int _routineCount = 0;
  const std::string* _typeName = nullptr;
};

}  // namespace platform

#include "platform/engine/GameObject.h"
