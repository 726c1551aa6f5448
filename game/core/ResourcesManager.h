#pragma once
// Chooses the map template of the current level and keeps the loaded templates. Level n uses map n - 1; past
// the last map one is drawn from ignoreFirstMapRandom up, and the choice holds until a level is won.

#include <string>
#include <vector>

#include "game/core/QVBehaviour.h"
#include "platform/engine/Object.h"

namespace platform {
class GameObject;
}

namespace Qorvin {

class ResourcesManager : public QVBehaviour {
 public:
  static constexpr const char* PATH_MAP = "Maps/";

  // Set in the scene; nothing reads it.
  platform::Ref<platform::GameObject> forceMap;
  int ignoreFirstMapRandom = 0;
  int numberMaps = 0;
  // The template of the current level; cleared by a won level.
  platform::Ref<platform::GameObject> mapLast;

  // The current level's template (an inert template root), or null when there is none to build.
  platform::GameObject* GetMap();
  // Template number num modulo the cache size, loaded on first use; null when missing or without maps.
  platform::GameObject* _GetMap(int num);

  int ExecutionOrder() const override;
  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  std::vector<platform::Ref<platform::GameObject>> _maps;
};

}  // namespace Qorvin
