#pragma once
// A level-element test: the game scene of the core tests, in Playing on its first map, with element templates
// copied into that map and the player's own collider to touch them with.

#include <string>

#include "game/flow/Game.h"
#include "game/level/Map.h"
#include "game/player/Player.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/physics/Collider.h"
#include "tests/game/GameSceneTestSupport.h"

namespace Qorvin::test {

class LevelElementsTest : public GameSceneTest {
 protected:
  void StartPlaying() {
    StartGame();
    game().SetState(Game::States::SelectPower);
    game().SetState(Game::States::Playing);
    Frames(1);
    WaitForPlayer();
  }

  // A map with an entry elevator hides the player until the elevator's animation lets it out.
  void WaitForPlayer() {
    for (int i = 0; i < 60 * 3 && !playerObject->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(playerObject->activeSelf()) << "the entry elevator never showed the player";
  }

  // A copy of resources/<path> under the current map.
  platform::GameObject& Element(const std::string& path, const platform::Vector3& at = platform::Vec3::zero,
                                const std::string& name = "") {
    platform::GameObject* source = platform::Resources::LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    platform::GameObject* copy = engine->Instantiate(*source, at, platform::Quat::identity, &game().map->transform());
    if (!name.empty()) copy->SetName(name);
    return *copy;
  }

  template <class T>
  T& Element(const std::string& path, const platform::Vector3& at = platform::Vec3::zero,
             const std::string& name = "") {
    T* c = Element(path, at, name).GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }

  platform::Collider& playerCollider() { return *playerObject->GetComponent<platform::Collider>(); }
  // The player walking into a trigger.
  template <class T>
  void Touch(T& element) {
    element.OnTriggerEnter(playerCollider());
  }
};

}  // namespace Qorvin::test
