/*
 * The untemplated side of resource loading: its log lines and the bad JSON warning. The header's
 * folder and series loads build a line with LoadLine, which names the type through TypeName, and
 * pass it to DebugLog, which drops it unless the hub's config exists and has the resource log
 * category on.
 */
#include "toolkit/core/AResourcesManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include "platform/engine/Log.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin {

using Tessarel::QVLogCategories;
using Tessarel::QVManager;

void AResourcesManager::UnloadUnusedAssets() { platform::Resources::UnloadUnusedAssets(); }

void AResourcesManager::DebugLog(std::string_view message) {
  const Tessarel::QVConfig* config = QVManager::FindConfig();
  if (!config || !HasFlag(config->activeLogs, QVLogCategories::TSResourceLoad)) return;
  platform::Log::Info("[Tessarel - Ressource Loader] " + std::string(message));
}

void AResourcesManager::WarnBadJson(std::string_view file) {
  // A broken file stays broken for the whole run: say it once, not on every load.
  static std::set<std::string, std::less<>> warned;
  // emplace reports false for a name already in the set.
  if (!warned.emplace(file).second) return;
  platform::Log::Warning("[Tessarel - Ressource Loader] [JSON]: " + std::string(file) +
                         " does not parse as the data asked for; using the default");
}

std::string AResourcesManager::TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence free as the deleter; if it fails, the raw type
  // name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Cuts through the last "::", so platform::Sprite becomes Sprite.
  if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

std::string AResourcesManager::LoadLine(std::string_view path, size_t count, const std::type_info& type) {
  return "[" + std::string(path) + "] : " + std::to_string(count) + " " + TypeName(type) + " load !";
}

}  // namespace Qorvin
