#pragma once
// Scene objects: a name, tag, layer, active flag, transform, components and ordered children.
// The engine owns every object; hold a Ref<GameObject> anywhere else.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace platform {

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // A new empty object at the scene root (or, for a template, inert).
  static GameObject& Create(std::string name = "GameObject");

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer) {
    if (_layer == layer) return;
    _layer = layer;
    _transform.TellWatcher(TransformChange::Layer);
  }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  // Inert objects belong to templates: they get no lifecycle steps, but their components can be read and called.
  bool isInert() const { return _inert; }
  // True from Destroy until the end of the frame.
  bool isDestroyPending() const { return _destroyPending; }
  // Resource path of a loaded template's root; empty otherwise.
  const std::string& resourcePath() const { return _resourcePath; }
  GameObject* parent() const { return _parent; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
  // Direct child with exactly this name, or null.
  GameObject* FindChild(std::string_view name) const;
  // Object at a '/'-separated path of child names below this one ("" or "." is this object).
  GameObject* FindPath(std::string_view path) const;
  // Path of this object relative to ancestor (names joined by '/').
  std::string PathFrom(const GameObject& ancestor) const;

  // Adds a component; on an active object its Awake and OnEnable run inside this call. Null when those steps
  // destroyed the component (or its object).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    const Ref<T> alive(c.get());
    Attach(std::move(c), typeid(T));
    return alive.get();
  }
  // Adds a component by its registered type name; null (with an error) for an unknown name, null when its
  // creation steps destroyed it.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    return out;
  }
  // First T on this object or below, depth first (active objects only unless includeInactive).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Every T on this object and below, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // First T on this object or its nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  // Grows whenever any object gains or loses a component, or changes its parent or its place among its
  // siblings: what was looked up in the hierarchy still holds while this stays the same.
  static uint64_t structureVersion() { return sStructureVersion; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend struct TemplateBuilder;

  void Attach(std::unique_ptr<Component> component, const std::type_info& type);
  static void StructureChanged() { ++sStructureVersion; }
  static inline uint64_t sStructureVersion = 0;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
  }

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _inert = false;
  bool _destroyPending = false;
  bool _dontDestroyOnLoad = false;
  double _destroyAt = 0.0;
  std::string _resourcePath;  // set on the root of a loaded template
  Transform _transform{*this};
  GameObject* _parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}

}  // namespace platform
