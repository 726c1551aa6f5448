/*
 * Keeps one map from script type name to factory, filled through RegisterImpl and searched by
 * Create and Has.
 */
#include "platform/animation/StateMachineBehaviour.h"

#include <map>

namespace platform {
namespace {

// Built on first use, so registering during static initialisation works. std::less<> lets find and
// count take a string_view without building a string.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories() {
  static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> factories;
  return factories;
}

}  // namespace

void StateMachineBehaviour::RegisterImpl(std::string typeName, Factory factory) {
  // Registering a name again replaces its factory.
  Factories()[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view typeName) {
  auto it = Factories().find(typeName);
  return it == Factories().end() ? nullptr : it->second();
}

bool StateMachineBehaviour::Has(std::string_view typeName) { return Factories().count(typeName) > 0; }

}  // namespace platform
