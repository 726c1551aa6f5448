#pragma once
// Lookups on scene objects.

#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

class QvObjectExtensions {
 public:
  QvObjectExtensions() = delete;

  // The first direct child named exactly n (grandchildren are not searched), or null; when missing and assert
  // is set, the warning "<that's name> do not have object <n>".
  static platform::GameObject* GetChildObjectByName(const platform::GameObject& that, std::string_view n,
                                                    bool assert = true);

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
