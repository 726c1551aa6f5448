#pragma once
// Chooses the map template of the current level and keeps the loaded templates. Level n uses map n - 1; past
// the last map one is drawn from ignoreFirstMapRandom up, and the choice holds until a level is won. A template
// that is missing or cannot be played is reported once and the next playable map stands in for it.

#include <string>
#include <vector>

#include "game/base/QVBehaviour.h"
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
  // Template number num modulo the cache size, loaded on first use; null when missing, refused or without maps.
  platform::GameObject* _GetMap(int num);
  // Why a map template cannot be played (no Map component at its root, no exit tagged "TriggerEnd", a guard that
  // patrols fewer than two points), or empty.
  static std::string Unplayable(const platform::GameObject& root);

  int ExecutionOrder() const override;
  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  std::vector<platform::Ref<platform::GameObject>> _maps;
  std::vector<bool> _unplayable;  // missing or refused: reported once
};

inline ResourcesManager* QVBehaviour::resourcesManager() { return RESOURCESMANAGER.get(); }
inline void QVBehaviour::set_resourcesManager(ResourcesManager* value) { RESOURCESMANAGER = value; }

}  // namespace Qorvin
