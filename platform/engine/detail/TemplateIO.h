#pragma once
// Engine-internal: building objects from template JSON and writing them back. Included by engine sources only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Component;
class GameObject;
class ScriptableAsset;
namespace detail {

// The whole file as bytes; false when it cannot be read.
bool ReadFile(const std::string& file, std::string& out);

void ApplyProjectSettings();
std::string ProjectFirstScene();
// A live copy of source under parent (not yet awake), or null when it cannot be built.
GameObject* CloneTree(const GameObject& source, GameObject* parent);
GameObject* BuildFromText(std::string_view json, std::string_view sourceName, GameObject* parent, bool inert);
bool BuildScene(std::string_view path, std::vector<std::unique_ptr<GameObject>>& out);
// Loads the template file of a resource path as an inert tree (owned by the engine); null on error.
GameObject* LoadTemplateFile(const std::string& file, const std::string& resourcePath);

// Reads an *.asset.json file into asset; false (with an error logged) when it does not fit.
bool ReadAssetFile(const std::string& file, const std::string& typeName, ScriptableAsset& asset);
// The serialized fields of a component as one JSON object's text, written as copies write them.
std::string WriteFieldsJson(Component& component);

}  // namespace detail
}  // namespace platform
