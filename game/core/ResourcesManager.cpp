/*
 * Picks and loads the map template for the stored level. Awake sizes an empty cache and publishes
 * the manager, GetMap turns the level into a map number, and _GetMap loads that template on first
 * use. The choice stays in mapLast, so repeated calls return the same map until it is cleared.
 */
#include "game/core/ResourcesManager.h"

#include <algorithm>

#include "game/core/DataManager.h"
#include "game/core/GameExecutionOrders.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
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
  // A negative count is raised to 0 first, since the cast to size_t would turn it into a huge
  // size.
  _maps.assign(static_cast<size_t>(std::max(numberMaps, 0)), {});
  RESOURCESMANAGER = this;
}

platform::GameObject* ResourcesManager::_GetMap(int num) {
  if (_maps.empty()) return nullptr;
  const int size = static_cast<int>(_maps.size());
  // Wraps negative numbers too: with 5 maps, -1 gives -1 + 5 = 4, and 7 gives 2.
  const int i = ((num % size) + size) % size;
  auto& entry = _maps[static_cast<size_t>(i)];
  // A failed load leaves the slot empty, so the next request tries again and logs again.
  if (!entry) {
    const std::string path = std::string(PATH_MAP) + "Map" + std::to_string(i);
    entry = AResourcesManager::Load<platform::GameObject>(path);
    if (!entry) platform::Log::Error("No map template at " + path);
  }
  return entry.get();
}

platform::GameObject* ResourcesManager::GetMap() {
  if (mapLast) return mapLast.get();
  if (_maps.empty()) return nullptr;
  const int size = static_cast<int>(_maps.size());
  // A stored level of 0 or below reads as level 1.
  const int level = DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL;
  int n = std::max(level, 1) - 1;
  // With 5 maps and ignoreFirstMapRandom 2, level 5 uses map 4, while level 6 draws from maps 2 to
  // 4. The clamp keeps the lower bound on an existing map.
  if (n >= size) n = platform::Random::Range(std::clamp(ignoreFirstMapRandom, 0, size - 1), size);
  // If the load fails, mapLast stays empty and the next call chooses again.
  mapLast = _GetMap(n);
  return mapLast.get();
}

}  // namespace Qorvin
