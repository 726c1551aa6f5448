#include "platform/animation/AnimationEvents.h"

#include <map>
#include <vector>

#include "platform/engine/GameObject.h"

namespace platform {
namespace {

struct Entry {
  std::type_index type;
  std::function<bool(Component&)> handler;
};

std::map<std::string, std::vector<Entry>, std::less<>>& Table() {
  static std::map<std::string, std::vector<Entry>, std::less<>> table;
  return table;
}

}  // namespace

void AnimationEvents::RegisterImpl(std::string name, std::type_index type, Handler handler) {
  auto& entries = Table()[std::move(name)];
  for (auto& e : entries)
    if (e.type == type) {
      e.handler = std::move(handler);
      return;
    }
  entries.push_back({type, std::move(handler)});
}

bool AnimationEvents::IsRegistered(std::string_view name) { return Table().count(name) > 0; }

int AnimationEvents::Send(GameObject& object, std::string_view name) {
  auto it = Table().find(name);
  if (it == Table().end()) return 0;
  // Copies, so an operation may add or remove components (or register operations) while we go.
  const std::vector<Entry> entries = it->second;
  std::vector<Ref<Component>> components;
  for (const auto& c : object.components()) components.emplace_back(c.get());
  int called = 0;
  for (const auto& ref : components) {
    Component* c = ref.get();
    if (!c) continue;
    // The first matching registration answers, so a base and a derived registration never both run.
    for (const auto& e : entries)
      if (e.handler(*c)) {
        ++called;
        break;
      }
  }
  return called;
}

}  // namespace platform
