#pragma once
// Lookups on scene objects, and building children in code.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace platform {
class Material;
}

class QvObjectExtensions {
 public:
  QvObjectExtensions() = delete;

  // When assert is set and t is missing: the warning "<that's name> do not have object <n>".
  static void _AssertObject(const platform::GameObject& that, const void* t, std::string_view n, bool assert);

  // The first direct child named exactly n (grandchildren are not searched), or null; when missing and assert
  // is set, the warning "<that's name> do not have object <n>".
  static platform::GameObject* GetChildObjectByName(const platform::GameObject& that, std::string_view n,
                                                    bool assert = true);
  // The first descendant named exactly n, depth first with each child tested before its own children; the same
  // warning when none.
  static platform::GameObject* GetChildObjectByNameRec(const platform::GameObject& that, std::string_view n,
                                                       bool assert = true);
  // Every descendant named exactly n, not looking below a match; an error line when none (and assert).
  static std::vector<platform::GameObject*> GetChildObjectsByNameRec(const platform::GameObject& that,
                                                                     std::string_view n, bool assert = true);
  // The first direct child whose name begins with n; the warning when none.
  static platform::GameObject* GetChildObjectByNameStart(const platform::GameObject& that, std::string_view n,
                                                         bool assert = true);

  // A new object named n as a child of that, left where it was made (the world origin, no rotation, scale one).
  static platform::GameObject& AddChildObject(platform::GameObject& that, std::string_view n = "");
  // The same with a T on it (the object named after T when n is empty); T as added (null when its creation
  // steps removed it).
  template <class T>
  static T* AddChildObject(platform::GameObject& that, std::string_view n = "") {
    return AddChildObject(that, ChildName<T>(n)).template AddComponent<T>();
  }
  // A new UI object named n with a rect of size (x, y), child of that, local position zero and scale one.
  static platform::GameObject& AddChildObjectRT(platform::GameObject& that, std::string_view n = "", float x = 100.f,
                                                float y = 100.f);
  template <class T>
  static T* AddChildObjectRT(platform::GameObject& that, std::string_view n = "", float x = 100.f, float y = 100.f) {
    return AddChildObjectRT(that, ChildName<T>(n), x, y).template AddComponent<T>();
  }

  // The layer of that and of everything below it.
  static void SetLayerRec(platform::GameObject& that, int layer);

  // The T on the object, below it or above it; the warning (with T's name) when there is none.
  template <class T>
  static T* GetComponentAssert(const platform::GameObject& that) {
    T* found = that.GetComponent<T>();
    _AssertObject(that, found, TypeName<T>(), true);
    return found;
  }
  template <class T>
  static T* GetComponentInChildrenAssert(const platform::GameObject& that, bool includeInactive = false) {
    T* found = that.GetComponentInChildren<T>(includeInactive);
    _AssertObject(that, found, TypeName<T>(), true);
    return found;
  }
  template <class T>
  static T* GetComponentInParentAssert(const platform::GameObject& that) {
    T* found = that.GetComponentInParent<T>();
    _AssertObject(that, found, TypeName<T>(), true);
    return found;
  }

  // Every renderer on that and its active descendants draws with mat.
  static void ChangeAllMaterial(platform::GameObject& that, const std::shared_ptr<platform::Material>& mat);
  // Every image and text on that and its active descendants: running tweens completed and stopped, then faded to
  // the alpha fade over time seconds.
  static void FadeAll(platform::GameObject& that, float fade, float time);

  // Every T on the active objects below that (depth first), those on that itself left out. With T = Transform:
  // the transform of every active descendant.
  template <class T>
  static std::vector<T*> GetComponentsInChildrenWithoutParent(const platform::GameObject& that) {
    std::vector<T*> out;
    if (!that.activeInHierarchy()) return out;
    for (const auto& child : that.children()) Collect<T>(*child, out);
    return out;
  }

 private:
  template <class T>
  static const std::string& TypeName() {
    return platform::ComponentRegistry::NameOf(std::type_index(typeid(T)));
  }
  template <class T>
  static std::string ChildName(std::string_view n) {
    return n.empty() ? TypeName<T>() : std::string(n);
  }

  template <class T>
  static void Collect(const platform::GameObject& object, std::vector<T*>& out) {
    if (!object.activeInHierarchy()) return;
    if constexpr (std::is_same_v<T, platform::Transform>) {
      out.push_back(&const_cast<platform::GameObject&>(object).transform());
    } else {
      for (T* c : object.GetComponents<T>()) out.push_back(c);
    }
    for (const auto& child : object.children()) Collect<T>(*child, out);
  }
};
