/*
 * Turns the current level number into a map template through a cache filled on demand. GetMap
 * chooses an index and keeps the result in mapLast; _GetMap loads the template for an index and
 * lets Unplayable judge it before it is cached. The lists _maps and _unplayable run in parallel
 * and get their size in Awake, so before that both getters return null unless mapLast is already
 * set.
 */
#include "game/flow/ResourcesManager.h"

#include <algorithm>
#include <functional>

#include "game/base/GameExecutionOrders.h"
#include "game/level/Map.h"
#include "game/level/PolicemanBehavior.h"
#include "game/progress/DataManager.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/spline/SplinePath.h"
#include "toolkit/core/AResourcesManager.h"

namespace Qorvin {

int ResourcesManager::ExecutionOrder() const { return GameExecutionOrders::ResourcesManager; }

void ResourcesManager::Fields(platform::FieldVisitor& v) {
  v("forceMap", forceMap);
  v("ignoreFirstMapRandom", ignoreFirstMapRandom);
  v("numberMaps", numberMaps);
}

void ResourcesManager::Awake() {
  QVBehaviour::Awake();
  // Without a map there is no level to build: refuse the setting instead of dividing by an empty cache.
  if (numberMaps < 1)
    platform::Log::Error("ResourcesManager: numberMaps is " + std::to_string(numberMaps) +
                         ", at least 1 map is needed; no level can be built");
  else if (ignoreFirstMapRandom >= numberMaps)
    platform::Log::Warning("ResourcesManager: ignoreFirstMapRandom " + std::to_string(ignoreFirstMapRandom) +
                           " is not below numberMaps " + std::to_string(numberMaps) +
                           "; levels past the last map replay the last map");
  // A negative count would become a huge size once cast, so it is raised to 0; the getters treat
  // the empty cache as having no map.
  _maps.assign(static_cast<size_t>(std::max(numberMaps, 0)), {});
  _unplayable.assign(_maps.size(), false);
  RESOURCESMANAGER = this;
}

std::string ResourcesManager::Unplayable(const platform::GameObject& root) {
  if (!root.GetComponent<Map>()) return "it has no Map component at its root";
  std::string problem;
  bool exit = false;
  // Walks the whole tree, root included. The first faulty guard found is the one described, since
  // later ones are skipped once problem is filled.
  std::function<void(const platform::GameObject&)> visit = [&](const platform::GameObject& o) {
    exit = exit || o.CompareTag("TriggerEnd");
    if (const auto* guard = o.GetComponent<PolicemanBehavior>(); guard && guard->followPath && problem.empty()) {
      // A guard with no path at all counts as 0 points and is refused just like one with a single
      // point.
      const size_t points = guard->path ? guard->path->points().size() : 0;
      if (points < 2)
        problem = "the guard " + o.PathFrom(root) + " patrols a path of " + std::to_string(points) +
                  " points, at least 2 are needed";
    }
    for (const auto& child : o.children()) visit(*child);
  };
  visit(root);
  if (!problem.empty()) return problem;
  if (!exit) return "it has no exit (no object tagged \"TriggerEnd\")";
  return {};
}

platform::GameObject* ResourcesManager::_GetMap(int num) {
  if (_maps.empty()) return nullptr;
  const int size = static_cast<int>(_maps.size());
  // The % operator keeps the sign of num, hence the second step: with 10 maps, 12 gives 2 and -1
  // gives 9.
  const int i = ((num % size) + size) % size;
  auto& entry = _maps[static_cast<size_t>(i)];
  if (!entry && !_unplayable[static_cast<size_t>(i)]) {
    const std::string path = std::string(PATH_MAP) + "Map" + std::to_string(i);
    platform::GameObject* loaded = AResourcesManager::Load<platform::GameObject>(path);
    if (!loaded) {
      // a broken template has logged its own error
      if (!platform::Resources::TemplateExists(path)) platform::Log::Error("No map template at " + path);
    } else if (const std::string why = Unplayable(*loaded); !why.empty()) {
      platform::Log::Error("The map template " + path + " is refused: " + why);
    } else {
      entry = loaded;
    }
    _unplayable[static_cast<size_t>(i)] = !entry;  // reported once, not at every Home
  }
  return entry.get();
}

platform::GameObject* ResourcesManager::GetMap() {
  // Holding on to the choice keeps a random draw stable: without it each return to Home after a
  // loss could bring a different map.
  if (mapLast) return mapLast.get();
  if (_maps.empty()) return nullptr;
  const int size = static_cast<int>(_maps.size());
  const int level = DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL;
  // One map per level; past the last, a random one, never one of the first ignoreFirstMapRandom.
  int n = level - 1;
  // With 10 maps and ignoreFirstMapRandom 3, level 11 gives n = 10 and draws from 3 to 9. The
  // clamp keeps the range from being empty: a setting of 12 becomes 9, which leaves just the last
  // map.
  if (n >= size) n = platform::Random::Range(std::clamp(ignoreFirstMapRandom, 0, size - 1), size);
  // If this fails, the search below wraps round through the modulo in _GetMap: with 10 maps and n
  // = 8 it tries 9, then 0 up to 7. Stopping below size gives each other index one try, and if all
  // fail the result stays null.
  mapLast = _GetMap(n);
  // A level without its template would leave the player in an empty world: the next map that can be played
  // stands in for it.
  for (int k = 1; !mapLast && k < size; ++k)
    if ((mapLast = _GetMap(n + k)))
      platform::Log::Warning("Level " + std::to_string(level) + " plays " + mapLast->name() + " in place of Map" +
                             std::to_string(n));
  return mapLast.get();
}

}  // namespace Qorvin
