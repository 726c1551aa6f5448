/*
 * Searches direct children in order, so the first of several with the same name wins; inactive
 * children are found too.
 */
#include "game/core/QvObjectExtensions.h"

#include <string>

#include "platform/engine/Log.h"

platform::GameObject* QvObjectExtensions::GetChildObjectByName(const platform::GameObject& that, std::string_view n,
                                                               bool assert) {
  for (const auto& child : that.children())
    if (child->name() == n) return child.get();
  if (assert) platform::Log::Warning(that.name() + " do not have object " + std::string(n));
  return nullptr;
}
