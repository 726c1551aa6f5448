#include "tests/game/maps/MapCheck.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace qorvin_test {
namespace {

using platform::GameObject;
using platform::Vector3;

struct Box {
  Vector3 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
};

// World box of a box collider, as the template places it (the root of the template is the world origin).
Box WorldBox(const platform::BoxCollider& c) {
  const auto& t = c.gameObject().transform();
  Box b;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local =
        c.center() +
        0.5f * c.size() * Vector3(corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f);
    const Vector3 w = t.TransformPoint(local);
    b.min = glm::min(b.min, w);
    b.max = glm::max(b.max, w);
  }
  return b;
}

// The ground the player walks on: solid flat boxes with their top at height 0.
bool IsFloor(const GameObject& o, Box& box) {
  const auto* c = o.GetComponent<platform::BoxCollider>();
  if (!c || c->isTrigger() || !c->enabled()) return false;
  box = WorldBox(*c);
  return std::abs(box.max.y) < 0.01f && box.max.y - box.min.y <= 0.5f;
}

void EachBelow(const GameObject& o, const std::function<void(const GameObject&)>& visit) {
  visit(o);
  for (const auto& child : o.children()) EachBelow(*child, visit);
}

std::string Where(const GameObject& o, const GameObject& root) { return root.name() + "/" + o.PathFrom(root); }

}  // namespace

std::vector<std::string> CheckMap(const std::string& path) {
  std::vector<std::string> problems;
  platform::LogCapture log;
  GameObject* root = platform::Resources::LoadTemplate(path);
  // One refusal for a load, however many lines its errors take.
  std::string errors;
  for (const std::string& e : log.texts(platform::LogLevel::Error)) errors += (errors.empty() ? "" : "; ") + e;
  if (!errors.empty() || !root) problems.push_back(path + " does not load cleanly: " + errors);
  if (!root) return problems;

  const bool hasMap = std::any_of(root->components().begin(), root->components().end(),
                                  [](const auto& c) { return c->typeName() == "Map"; });
  if (!hasMap) problems.push_back(root->name() + ": no Map component at the root");

  std::vector<const GameObject*> spawns, exits;
  EachBelow(*root, [&](const GameObject& o) {
    if (o.name() == "SpawnPointPlayer") spawns.push_back(&o);
    if (o.CompareTag("TriggerEnd")) exits.push_back(&o);
  });
  if (spawns.size() != 1)
    problems.push_back(root->name() + ": " + std::to_string(spawns.size()) +
                       " objects named SpawnPointPlayer, not exactly one");
  else if (spawns[0]->parent() != root)
    problems.push_back(Where(*spawns[0], *root) + ": SpawnPointPlayer must be a direct child of the map");
  if (exits.size() != 1) {
    problems.push_back(root->name() + ": " + std::to_string(exits.size()) +
                       " objects tagged TriggerEnd, not exactly one");
  } else {
    const auto colliders = exits[0]->GetComponents<platform::Collider>();
    if (std::none_of(colliders.begin(), colliders.end(),
                     [](const platform::Collider* c) { return c->enabled() && c->isTrigger(); }))
      problems.push_back(Where(*exits[0], *root) + ": the exit has no enabled trigger collider to reach");
  }

  std::vector<Box> floors;
  std::vector<const GameObject*> elements;
  for (const auto& child : root->children()) {
    Box box;
    if (IsFloor(*child, box))
      floors.push_back(box);
    else
      elements.push_back(child.get());
  }
  if (floors.empty()) problems.push_back(root->name() + ": no floor (a flat box collider with its top at height 0)");
  auto onFloor = [&](float x, float z) {
    constexpr float kSlack = 1e-3f;
    return std::any_of(floors.begin(), floors.end(), [&](const Box& f) {
      return x >= f.min.x - kSlack && x <= f.max.x + kSlack && z >= f.min.z - kSlack && z <= f.max.z + kSlack;
    });
  };
  for (const GameObject* element : elements) {
    // The element's own place, and the footprint of every box collider in it.
    std::vector<std::pair<float, float>> points;
    const Vector3 p = element->transform().position();
    points.emplace_back(p.x, p.z);
    EachBelow(*element, [&](const GameObject& o) {
      for (const auto* c : o.GetComponents<platform::BoxCollider>()) {
        const Box b = WorldBox(*c);
        for (float x : {b.min.x, b.max.x})
          for (float z : {b.min.z, b.max.z}) points.emplace_back(x, z);
      }
    });
    for (const auto& [x, z] : points)
      if (!onFloor(x, z)) {
        problems.push_back(Where(*element, *root) + ": stands outside the floor at x " + std::to_string(x) + ", z " +
                           std::to_string(z));
        break;
      }
  }
  return problems;
}

}  // namespace qorvin_test
