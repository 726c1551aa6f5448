#pragma once
// Small lookups the level elements share: the game state, the current map, the player test, the light haptic.

#include <string>

#include "game/base/GameStates.h"
#include "game/base/QVBehaviour.h"
#include "game/level/Map.h"
#include "game/player/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/core/VibrationManager.h"

namespace Qorvin::LevelHelpers {

inline bool IsPlaying() {
  const GameStates* game = GameStates::Current();
  return game && game->state() == GameStates::States::Playing;
}

// The current map's transform: the parent of everything a level element creates.
inline platform::Transform* MapTransform() {
  const GameStates* game = GameStates::Current();
  return game ? game->MapTransform() : nullptr;
}

inline bool HasPlayer(const platform::GameObject& object) { return object.GetComponent<Player>() != nullptr; }

// Tagged "Player" and carrying the player component.
inline bool IsTaggedPlayer(const platform::GameObject& object) {
  return object.CompareTag("Player") && HasPlayer(object);
}

inline void LightImpact() {
  if (auto* hub = QVBehaviour::qvManager(); hub && hub->vibrationManager) hub->vibrationManager->LightImpact(0.03f, "");
}

// The object's name without the copy suffix, as maps name their things.
inline std::string ThingName(const platform::GameObject& object) {
  std::string name = object.name();
  const std::string suffix = "(Clone)";
  if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.erase(name.size() - suffix.size());
  return name;
}

}  // namespace Qorvin::LevelHelpers
