// A guard in a real window (Xvfb, Mesa in software): a level is entered, a guard with its cone is set in front
// of the player, and the capture must show the cone painted on the floor in its status colour, cut short by the
// wall in its way. The pictures are kept in <build>/screenshots for a look.

#include <gtest/gtest.h>

#include "game/flow/Game.h"
#include "game/level/LineOfSight.h"
#include "game/level/Map.h"
#include "game/level/PolicemanBehavior.h"
#include "game/player/Player.h"
#include "platform/fx/Material.h"
#include "platform/fx/Mesh.h"
#include "platform/physics/Collider.h"
#include "tests/support/GameWindow.h"

namespace {

using Qorvin::Game;

class GuardWindowShotTest : public Qorvin::test::GameWindowTest {};

TEST_F(GuardWindowShotTest, TheConeIsPaintedOnTheFloorUpToTheWall) {
  Seconds(1.0);
  Tap("MenuHome/bPlay");
  Tap("SelectGhost");
  Tap("MenuSelectPower/bPlay");
  Seconds(0.5);
  ASSERT_EQ(Qorvin::QVBehaviour::GAME->state(), Game::States::Playing);
  // A standing guard ahead of the spawn looking across the room, the player just outside its cone, a block in
  // the left half of the cone.
  Qorvin::Map& map = *Qorvin::QVBehaviour::GAME->map;
  const platform::Vector3 spawn = Qorvin::QVBehaviour::PLAYER->transform().position();
  platform::GameObject* scene = engine->InstantiateJson(
      R"({"name": "Watch", "children": [
          {"template": "Guards/Policeman", "name": "Watcher", "position": [-3, 0, 4.5], "rotation": [0, 90, 0]},
          {"template": "Level/Wall", "name": "Block", "position": [0.5, 0.6, 5.2], "scale": [1.6, 1.2, 1.6]}]})",
      "guard window shot", &map.transform());
  ASSERT_NE(scene, nullptr);
  scene->transform().SetPosition(spawn);
  Seconds(1.0);
  auto* guard = scene->FindChild("Watcher")->GetComponent<PolicemanBehavior>();
  const LineOfSight& cone = *guard->lineOfSight;
  ASSERT_FALSE(cone.hits().empty());
  const int blocked = static_cast<int>(std::count_if(cone.hits().begin(), cone.hits().end(), [&](const auto& h) {
    return h.collider && h.collider->gameObject().name() == "Block";
  }));
  EXPECT_GT(blocked, 0) << "the block stops some rays";

  platform::test::Pixels p;
  ASSERT_TRUE(Capture("GuardCone", p));
  // The idle cone's yellow over the grey-blue floor: warmer than the floor, and lighter than the traps' red or
  // the guard's orange.
  ASSERT_EQ(cone.GetStatus(), LineOfSight::Status::Idle);
  size_t tinted = 0;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    const float r = p.rgba[i] / 255.f, g = p.rgba[i + 1] / 255.f, b = p.rgba[i + 2] / 255.f;
    if (r - b > 0.1f && r - b < 0.4f && g > 0.6f) ++tinted;
  }
  const double share = static_cast<double>(tinted) / (static_cast<double>(p.width) * p.height);
  EXPECT_GT(share, 0.01) << "the cone is not visible: " << share * 100 << "% warm pixels";
}

}  // namespace
