/*
 * Gives a state its enumerator name and reaches the level's transform without needing the full Map
 * type.
 */
#include "game/base/GameStates.h"

#include "platform/engine/Component.h"

namespace Qorvin {

const char* StateName(GameStates::States state) {
  switch (state) {
    case GameStates::States::None:
      return "None";
    case GameStates::States::Home:
      return "Home";
    case GameStates::States::Playing:
      return "Playing";
    case GameStates::States::Lose:
      return "Lose";
    case GameStates::States::Win:
      return "Win";
    case GameStates::States::SelectPower:
      return "SelectPower";
  }
  // No default case above, so a compiler can warn when a new state lacks its name.
  return "";
}

platform::Transform* GameStates::MapTransform() const {
  platform::Component* root = AsBase<platform::Component>(map);
  return root ? &root->transform() : nullptr;
}

}  // namespace Qorvin
