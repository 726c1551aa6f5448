#pragma once
// Resources by path, relative to the resources folder and without extension ("Maps/Map0", "I18n/FR").
// Kinds: templates (*.template.json), scenes (*.scene.json), settings assets (*.asset.json), text (*.txt, *.json)
// and whatever other modules register (sprites, audio clips). Missing or bad resources log one error and load empty.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

class GameObject;
class FieldVisitor;

class Resource {
 public:
  virtual ~Resource() = default;
  const std::string& path() const { return _path; }
  // File name without extension.
  std::string name() const;

 private:
  friend class Resources;
  std::string _path;
};

class TextAsset : public Resource {
 public:
  std::string text;
};

// A settings asset: a registered type whose serialized fields come from an *.asset.json file.
class ScriptableAsset : public Resource {
 public:
  virtual void Fields(FieldVisitor& /*v*/) {}
};

template <class T>
using NamedResources = std::vector<std::pair<std::string, std::shared_ptr<T>>>;

class Resources {
 public:
  using Loader = std::function<std::shared_ptr<Resource>(const std::string& file, const std::string& path)>;

  // The folder every resource path is relative to.
  static void SetRoot(const std::string& folder);
  static const std::string& root();

  // Makes a kind loadable: files ending in one of the extensions (".png") become T through the loader.
  template <class T>
  static void RegisterKind(std::string kindName, std::vector<std::string> extensions, Loader loader) {
    RegisterKindImpl(typeid(T), std::move(kindName), std::move(extensions), std::move(loader));
  }

  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(LoadImpl(typeid(T), path, true));
  }
  // Every resource of the kind under a folder (matched by whole path component), sorted by path.
  template <class T>
  static NamedResources<T> LoadAll(std::string_view folder) {
    NamedResources<T> out;
    for (auto& [name, r] : LoadAllImpl(typeid(T), folder))
      if (auto t = std::dynamic_pointer_cast<T>(r)) out.emplace_back(name, std::move(t));
    return out;
  }

  // Templates: the inert root of the loaded template (cached; owned by the engine), or null.
  static GameObject* LoadTemplate(std::string_view path);
  static std::vector<std::pair<std::string, GameObject*>> LoadAllTemplates(std::string_view folder);
  template <class T>
  static T* LoadTemplate(std::string_view path);

  // Numbered series: prefix + start, prefix + (start + 1), ... until one is missing.
  static std::vector<GameObject*> LoadTemplateSeries(std::string_view prefix, int start);

  // True when a resource of the kind exists at path (no error logged when it does not).
  template <class T>
  static bool Exists(std::string_view path) {
    return ExistsImpl(typeid(T), path);
  }
  static bool TemplateExists(std::string_view path);

  // The file behind a resource path with one of the extensions; empty when missing or outside the root.
  static std::string ResolveFile(std::string_view path, const std::vector<std::string>& extensions);
  // True when a file is at path but a link takes it out of the resources folder (so it does not load).
  static bool LinkedOutside(std::string_view path);
  // Why nothing loads from path: "could not be found" or "leaves the resources folder through a link".
  static std::string MissingReason(std::string_view path);
  // Normalised resource path, or empty when it is not a safe relative path.
  static std::string Normalize(std::string_view path);

  // True when any kind of resource exists at path.
  static bool ResolveAny(std::string_view path);
  // Engine-internal: records a loaded template (null forgets it).
  static void CacheTemplate(const std::string& path, GameObject* root);

  // Drops cached resources that nobody holds any more.
  static void UnloadUnusedAssets();
  static void ClearCache();

  // Asset types: registered by name ("QVConfig") with a factory.
  template <class T>
  static void RegisterAssetType(std::string typeName) {
    RegisterAssetTypeImpl(typeid(T), std::move(typeName), [] { return std::make_shared<T>(); });
  }

 private:
  static void RegisterKindImpl(std::type_index type, std::string kindName, std::vector<std::string> ext, Loader loader);
  static void RegisterAssetTypeImpl(std::type_index type, std::string typeName,
                                    std::function<std::shared_ptr<ScriptableAsset>()> make);
  static std::shared_ptr<Resource> LoadImpl(std::type_index type, std::string_view path, bool logMissing);
  static std::vector<std::pair<std::string, std::shared_ptr<Resource>>> LoadAllImpl(std::type_index type,
                                                                                    std::string_view folder);
  static bool ExistsImpl(std::type_index type, std::string_view path);
};

}  // namespace platform

#include "platform/engine/GameObject.h"

template <class T>
T* platform::Resources::LoadTemplate(std::string_view path) {
  GameObject* root = LoadTemplate(path);
  return root ? root->GetComponent<T>() : nullptr;
}
