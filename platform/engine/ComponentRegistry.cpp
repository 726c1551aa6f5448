/*
 * Maps type names to component factories and C++ types back to names, in one registry shared by
 * all callers.
 */
#include "platform/engine/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "platform/engine/Component.h"

namespace platform {
namespace {
struct Registry {
  std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
  std::unordered_map<std::type_index, std::string> names;
};
// Built on first use, so registration also works from static initialisers in any order.
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

void ComponentRegistry::RegisterImpl(std::type_index type, std::string name, Factory factory) {
  // Copies name, so this must precede the move below.
  R().names[type] = name;
  R().factories[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  auto it = R().factories.find(name);
  return it == R().factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return R().factories.find(name) != R().factories.end(); }

const std::string& ComponentRegistry::NameOf(std::type_index type) {
  auto& names = R().names;
  auto it = names.find(type);
  if (it != names.end()) return it->second;
  // Stores the fallback name so that a reference can be returned; map references survive
  // rehashing.
  return names.emplace(type, type.name()).first->second;
}

}  // namespace platform
