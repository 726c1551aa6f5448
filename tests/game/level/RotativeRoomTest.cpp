// Rotating rooms carry the player while it stands in them and always let go of it: on stepping off, whatever
// its tag, and before their map is destroyed.

#include <gtest/gtest.h>

#include "game/level/RotativeRoom.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/level/LevelElementsTestSupport.h"

namespace Qorvin::test {
namespace {

class RotativeRoomTest : public LevelElementsTest {
 protected:
  void SetUp() override { StartPlaying(); }
  platform::Collision PlayerContact() {
    platform::Collision c;
    c.collider = &playerCollider();
    c.rigidbody = playerObject->GetComponent<platform::Rigidbody>();
    return c;
  }
  platform::Transform* playerParent() { return playerObject->transform().parent(); }
};

TEST_F(RotativeRoomTest, APlayerStandingInTheRoomTurnsWithIt) {
  auto& room =
      Element<RotativeRoom>("Elements/RotatingRoom", playerObject->transform().position() * platform::Vector3(1, 0, 1));
  Seconds(0.5);
  ASSERT_EQ(playerParent(), &room.transform());
  const platform::Vector3 start = room.transform().InverseTransformPoint(playerObject->transform().position());
  const float yaw = room.transform().eulerAngles().y;
  Seconds(1.0);
  EXPECT_GT(std::fabs(room.transform().eulerAngles().y - yaw), 30.f);
  // Still where it stood on the floor of the room.
  const platform::Vector3 now = room.transform().InverseTransformPoint(playerObject->transform().position());
  EXPECT_LT(platform::Distance(start * platform::Vector3(1, 0, 1), now * platform::Vector3(1, 0, 1)), 0.05f);
}

TEST_F(RotativeRoomTest, SteppingOffLetsGoWhateverTheTagAndOthersAreNotCarried) {
  auto& room = Element<RotativeRoom>("Elements/RotatingRoom", {20, 0, 20});
  Frames(1);
  playerObject->SetTag("Untagged");
  room.OnCollisionEnter(PlayerContact());
  EXPECT_NE(playerParent(), &room.transform());
  playerObject->SetTag("Player");
  room.OnCollisionEnter(PlayerContact());
  ASSERT_EQ(playerParent(), &room.transform());
  // A power untags the player inside the room; stepping off still puts it back under the game.
  playerObject->SetTag("Untagged");
  const platform::Vector3 at = playerObject->transform().position();
  room.OnCollisionExit(PlayerContact());
  EXPECT_EQ(playerParent(), &gameObject->transform());
  EXPECT_LT(platform::Distance(playerObject->transform().position(), at), 1e-4f);
}

TEST_F(RotativeRoomTest, ThePlayerLeavesTheRoomBeforeItsMapIsDestroyed) {
  auto& room = Element<RotativeRoom>("Elements/RotatingRoom", {20, 0, 20});
  Frames(1);
  room.OnCollisionEnter(PlayerContact());
  ASSERT_EQ(playerParent(), &room.transform());
  platform::Ref<Player> p(&player());
  game().Lose();
  game().SetState(Game::States::Home);
  Frames(2);
  ASSERT_TRUE(p) << "the player went with the old map";
  EXPECT_TRUE(QVBehaviour::PLAYER);
  EXPECT_EQ(playerParent(), &gameObject->transform());
}

}  // namespace
}  // namespace Qorvin::test
