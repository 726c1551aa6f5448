#pragma once
// Typed loading of packaged resources by path: one resource, every resource under a folder keyed by name, a
// numbered series, and a JSON text resource. A missing resource is never an error here: the caller decides.
// Its log lines appear only when the config's log categories hold TSResourceLoad.
//
// T is a resource kind (TextAsset, AudioClip, Sprite, ...: held as std::shared_ptr<T>), a template root
// (GameObject) or a component on a template's root (both held as T*, owned by the engine).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace Qorvin {

namespace detail {
template <class T>
constexpr bool IsTemplateKind = std::is_same_v<T, platform::GameObject> || std::is_base_of_v<platform::Component, T>;
template <class T>
using LoadedResource = std::conditional_t<IsTemplateKind<T>, T*, std::shared_ptr<T>>;
}  // namespace detail

class AResourcesManager {
 public:
  AResourcesManager() = delete;

  template <class T>
  using Handle = detail::LoadedResource<T>;

  // The resource of kind T at path, or none.
  template <class T>
  static Handle<T> Load(std::string_view path) {
    if constexpr (detail::IsTemplateKind<T>) {
      if (!platform::Resources::TemplateExists(path)) return nullptr;
      if constexpr (std::is_same_v<T, platform::GameObject>)
        return platform::Resources::LoadTemplate(path);
      else
        return platform::Resources::LoadTemplate<T>(path);
    } else {
      if (!platform::Resources::Exists<T>(path)) return nullptr;
      return platform::Resources::Load<T>(path);
    }
  }

  // Every resource of kind T under the folder path (whole path components), keyed by resource name; of two
  // with one name the later (in path order) wins.
  template <class T>
  static std::map<std::string, Handle<T>> LoadDictionary(std::string_view path) {
    std::map<std::string, Handle<T>> out;
    if constexpr (detail::IsTemplateKind<T>) {
      for (auto& [name, root] : platform::Resources::LoadAllTemplates(path)) {
        if constexpr (std::is_same_v<T, platform::GameObject>) {
          out[name] = root;
        } else if (T* c = root ? root->template GetComponent<T>() : nullptr) {
          out[name] = c;
        }
      }
    } else {
      for (auto& [name, resource] : platform::Resources::LoadAll<T>(path)) out[name] = resource;
    }
    DebugLog(LoadLine(path, out.size(), typeid(T)));
    return out;
  }

  // path + startIndex, path + (startIndex + 1), ... up to the first one missing.
  template <class T>
  static std::vector<Handle<T>> LoadIterator(std::string_view path, int startIndex = 0) {
    std::vector<Handle<T>> out;
    for (int i = startIndex;; ++i) {
      auto loaded = Load<T>(std::string(path) + std::to_string(i));
      if (!loaded) break;
      out.push_back(std::move(loaded));
    }
    DebugLog(LoadLine(path, out.size(), typeid(T)));
    return out;
  }

  // The text resource at file read as JSON (defined in toolkit/core/ToolkitJson.h); T{} when it is missing,
  // and also when it does not parse as T, with one warning per file and run.
  template <class T>
  static T LoadJson(std::string_view file);

  template <class T>
  static void DebugCheckNbResources(std::string_view /*path*/, int /*nb*/) {}

  // Drops loaded resources that nobody holds any more.
  static void UnloadUnusedAssets();
  // "[Tessarel - Ressource Loader] " + message, when the hub's config holds TSResourceLoad.
  static void DebugLog(std::string_view message);

  // The short name of a type as the load lines show it ("AudioClip").
  static std::string TypeName(const std::type_info& type);

 private:
  static void WarnBadJson(std::string_view file);
  static std::string LoadLine(std::string_view path, size_t count, const std::type_info& type);
};

}  // namespace Qorvin
