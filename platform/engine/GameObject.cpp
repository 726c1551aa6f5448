/*
 * Keeps the parent and child tree of scene objects and the components on them. Creation,
 * activation and component start-up are handed to the current Engine, while path lookups walk the
 * tree directly. Both ways of adding a component end in Attach, which stores it before the engine
 * hears of it.
 */
#include "platform/engine/GameObject.h"

#include <charconv>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
  // Children go first, then this object's components, newest first.
  _children.clear();
  while (!_components.empty()) _components.pop_back();
}

GameObject& GameObject::Create(std::string name) { return Engine::Current().CreateObject(std::move(name)); }

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  Engine::Current().ApplyActiveChange(*this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& c : _children)
    if (c->_name == name) return c.get();
  return nullptr;
}

// Walks one segment at a time and gives null once a step fails, including ".." above a root. "[n]"
// picks a child by position, so "../[1]" is the parent's second child; empty segments are skipped.
GameObject* GameObject::FindPath(std::string_view path) const {
  const GameObject* cur = this;
  size_t pos = 0;
  while (cur && pos <= path.size()) {
    const size_t slash = path.find('/', pos);
    const std::string_view seg =
        path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
    if (!seg.empty() && seg != ".") {
      if (seg == "..") {
        cur = cur->_parent;
      } else if (seg.size() > 2 && seg.front() == '[' && seg.back() == ']') {
        int index = -1;
        std::from_chars(seg.data() + 1, seg.data() + seg.size() - 1, index);
        cur = index >= 0 && index < static_cast<int>(cur->_children.size())
                  ? cur->_children[static_cast<size_t>(index)].get()
                  : nullptr;
      } else {
        cur = cur->FindChild(seg);
      }
    }
    if (slash == std::string_view::npos) break;
    pos = slash + 1;
  }
  return const_cast<GameObject*>(cur);
}

// The object itself gives ""; if ancestor is not above this object, the path runs from the root's
// name down.
std::string GameObject::PathFrom(const GameObject& ancestor) const {
  std::string path;
  for (const GameObject* o = this; o && o != &ancestor; o = o->_parent)
    path = path.empty() ? o->_name : o->_name + "/" + path;
  return path;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  auto c = ComponentRegistry::Create(typeName);
  if (!c) {
    Log::Error("Unknown component type '" + std::string(typeName) + "' added to '" + _name + "'");
    return nullptr;
  }
  Component* raw = c.get();
  // Attach may run steps that destroy the component, so the result is read back through this Ref,
  // not raw.
  const Ref<Component> alive(raw);
  Attach(std::move(c), typeid(*raw));
  return alive.get();
}

void GameObject::Attach(std::unique_ptr<Component> component, const std::type_info& type) {
  Component& c = *component;
  c._gameObject = this;
  c._order = c.ExecutionOrder();
  c._typeName = &ComponentRegistry::NameOf(type);
  _components.push_back(std::move(component));
  StructureChanged();
  // Comes last because these steps may use the fields set above and may destroy c.
  if (Engine* e = Engine::TryCurrent()) e->Attached(c);
}

}  // namespace platform
