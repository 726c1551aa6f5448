#pragma once
// Guard tests: the game test scene (Home on the first shipped map), with guard fixtures from tests/fixtures/guards
// placed far from that map under the map object, and the level played.

#include <fstream>
#include <sstream>
#include <string>

#include "game/level/LineOfSight.h"
#include "game/level/PathFollowerExtend.h"
#include "game/level/PolicemanBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/GameSceneTestSupport.h"
#include "toolkit/online/AnalyticsManager.h"

namespace Qorvin::test {

class GuardTest : public GameSceneTest {
 protected:
  // Far enough from the shipped map that its walls never meet the fixtures' rays.
  static constexpr float kAway = 200.f;

  // Text of a fixture file under tests/fixtures/guards.
  static std::string Fixture(const std::string& name) {
    std::ifstream in(platform::test::FixturesDir() + "/guards/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The game on Home with its first map; the fixture (a file name or JSON text) under the map, kAway along x.
  platform::GameObject* Place(const std::string& fixtureOrJson, platform::Vector3 at = {0.f, 0.f, 0.f}) {
    if (!QVBehaviour::GAME) StartGame();
    const std::string json = fixtureOrJson.ends_with(".json") ? Fixture(fixtureOrJson) : fixtureOrJson;
    platform::GameObject* root = engine->InstantiateJson(json, "guard fixture", &game().map->transform());
    if (!root) {
      std::string errors;
      for (const std::string& line : log.texts(platform::LogLevel::Error)) errors += line + "\n";
      ADD_FAILURE() << "the fixture did not load:\n" << errors;
    }
    if (root) root->transform().SetPosition(at + platform::Vector3(kAway, 0.f, 0.f));
    return root;
  }

  void Play() {
    game().SetState(Game::States::SelectPower);
    game().SetState(Game::States::Playing);
  }

  // The player stands still at a point given relative to the fixtures.
  void PutPlayer(platform::Vector3 at) {
    platform::Vector3 world = at + platform::Vector3(kAway, 0.f, 0.f);
    player().transform().SetPosition(world);
    if (auto* body = movement().rb()) body->SetVelocity(platform::Vec3::zero);
  }
  // Somewhere no fixture's cone reaches.
  void HidePlayer() { PutPlayer({0.f, 0.f, -60.f}); }

  static platform::Vector3 Local(const platform::Vector3& world) { return world - platform::Vector3(kAway, 0, 0); }

  PolicemanBehavior& Guard(platform::GameObject* root, const std::string& name) {
    platform::GameObject* object = root->FindChild(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<PolicemanBehavior>();
  }

  int CustomEvent(int id) {
    auto* analytics = Tessarel::QVManager::instance->analyticsManager.get();
    if (!analytics || !analytics->session()) return -1;
    const std::string key = "custom_event_" + std::to_string(id);
    for (const auto& [name, count] : analytics->session()->events)
      if (name == key) return count;
    return 0;
  }
};

}  // namespace Qorvin::test
