// The Slime power aims through the pointer while the joystick is held and jumps the player to a point of the
// landing layer within half its zone; anything else is refused and logged, and every way out gives the player
// back its walking, its tag and the main camera.

#include <gtest/gtest.h>

#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/SpellGhost.h"
#include "game/powers/SpellSlime.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/ui/UiInput.h"
#include "tests/game/powers/PowerTestSupport.h"

namespace Qorvin::test {
namespace {

using Type = SpellsManager::TypeOfSpell;

// Top face at height 0 once placed half a unit down.
constexpr const char* kGround = R"({"name": "Ground", "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";
const platform::Vector3 kGroundAt{0.f, -0.5f, 0.f};

class SlimePowerTest : public PowerTest {
 protected:
  void SetUp() override {
    SetUpScene();
    Play();
    Place(kGround, kGroundAt);
    PutPlayer({0.f, 0.f, 0.f});
    // The slime camera frames the player, as the game scene sets it.
    cam().camSlime->SetFollow(&player().transform());
    Frames(300);  // the cameras catch up with the player
  }

  // A landing pad of the given layer whose top face is at height top.
  platform::GameObject* Pad(platform::Vector3 at, const char* layer = "SlimeGround", float top = 0.1f) {
    return Place(std::string(R"({"name": "Pad", "layer": ")") + layer +
                     R"(", "components": [{"type": "BoxCollider", "size": [0.6, 0.2, 0.6], "center": [0, )" +
                     std::to_string(top - 0.1f) + "," + R"( 0]}]})",
                 at);
  }

  // The pointer on a world point, seen through the rendering camera as it stands now.
  void PointAt(const platform::Vector3& world) {
    const platform::Vector3 screen = cam().qvCamera->WorldToScreenPoint(world);
    platform::UiInput::SetPointerPosition({screen.x, screen.y});
  }

  // Starts the power and lets the slime camera settle with the joystick untouched.
  SpellSlime* StartAiming(int level = 1) {
    auto* slime = Button<SpellSlime>(Type::Slime, level);
    slime->ActiveSpell(false);
    Frames(60);
    return slime;
  }

  bool Logged(const std::string& text) {
    for (const std::string& line : log.texts(platform::LogLevel::Info))
      if (line == text) return true;
    return false;
  }
};

TEST_F(SlimePowerTest, AimsOnlyWhileTheJoystickIsHeldAndAcceptsLandingPointsWithinHalfTheZone) {
  struct Case {
    const char* name;
    float distance;  // level 1: the zone is 6 across, points up to 3 away are accepted
    const char* layer;
    bool accepted;
  };
  const Case cases[] = {
      {"inside", 2.f, "SlimeGround", true},
      {"at the edge", 2.99f, "SlimeGround", true},
      {"just beyond", 3.05f, "SlimeGround", false},
      {"not a landing surface", 2.f, "Default", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutPlayer({0.f, 0.f, 0.f});
    Frames(5);
    platform::GameObject* pad = Pad({c.distance, 0.f, 0.f}, c.layer);
    const platform::Vector3 before = player().transform().position();
    SpellSlime* slime = StartAiming();
    EXPECT_FLOAT_EQ(slime->dist, 6.f);
    ASSERT_TRUE(slime->newZone);
    EXPECT_NEAR(slime->newZone->transform().localScale().x, 6.f, 1e-3f);
    EXPECT_EQ(cam().camSlime->priority, 11);
    EXPECT_EQ(player().gameObject().tag(), "Untagged");
    EXPECT_FALSE(movement().canMove);

    const platform::Vector3 aim = pad->transform().position() + platform::Vector3(0.f, 0.1f, 0.f);
    PointAt(aim);
    Frames(5);  // pointer on the pad, joystick not held: nothing happens
    EXPECT_TRUE(slime->isCanon);

    platform::UiInput::SetJoystick(0.f, 0.f);
    PointAt(aim);
    Frames(2);
    EXPECT_EQ(slime->isCanon, !c.accepted);
    platform::UiInput::ReleaseJoystick();
    if (c.accepted) {
      EXPECT_TRUE(slime->isTeleport);
      EXPECT_EQ(cam().camSlime->priority, 9);
      Seconds(0.6);
      EXPECT_FALSE(slime->isActivated);
      EXPECT_NEAR(player().transform().position().x, aim.x, 0.05f);
      EXPECT_NEAR(player().transform().position().z, aim.z, 0.05f);
      EXPECT_EQ(player().gameObject().tag(), "Player");
      EXPECT_TRUE(movement().canMove);
    } else {
      EXPECT_TRUE(Logged(std::string(c.layer) == "Default" ? "0" : "7"));
      EXPECT_NEAR(glm::distance(player().transform().position(), before), 0.f, 0.05f);
      slime->ActiveSpell(false);  // a second tap ends it where the player stands
      EXPECT_FALSE(slime->isActivated);
      EXPECT_FALSE(slime->newZone);
      EXPECT_EQ(cam().camSlime->priority, 9);
      EXPECT_EQ(player().gameObject().tag(), "Player");
      EXPECT_TRUE(movement().canMove);
    }
    platform::Destroy(pad);
    Frames(40);
  }
}

TEST_F(SlimePowerTest, TheTargetKeepsThePlayersHeight) {
  platform::GameObject* pad = Pad({2.f, 0.f, 0.f}, "SlimeGround", 1.5f);
  SpellSlime* slime = StartAiming();
  const float height = player().transform().position().y;
  platform::UiInput::SetJoystick(0.f, 0.f);
  PointAt(pad->transform().position() + platform::Vector3(0.f, 1.5f, 0.f));
  Frames(2);
  platform::UiInput::ReleaseJoystick();
  ASSERT_FALSE(slime->isCanon);
  EXPECT_NEAR(slime->target().y, height, 1e-3f);
  EXPECT_NEAR(slime->target().x, pad->transform().position().x, 0.05f);
}

TEST_F(SlimePowerTest, TheCountdownEndsAnAimWithoutAMove) {
  platform::GameObject* pad = Pad({2.f, 0.f, 0.f});
  SpellSlime* slime = StartAiming();
  const platform::Vector3 before = player().transform().position();
  PointAt(pad->transform().position());
  Seconds(slime->timerEffect);
  EXPECT_FALSE(slime->isActivated);
  EXPECT_FALSE(slime->newZone);
  EXPECT_EQ(cam().camSlime->priority, 9);
  EXPECT_TRUE(movement().canMove);
  EXPECT_EQ(player().gameObject().tag(), "Player");
  EXPECT_NEAR(glm::distance(player().transform().position(), before), 0.f, 0.05f);
}

TEST_F(SlimePowerTest, AJumpThatEndsLateLeavesTheSlotOfThePowerNowRunning) {
  platform::GameObject* pad = Pad({2.f, 0.f, 0.f});
  SpellSlime* slime = StartAiming();
  platform::UiInput::SetJoystick(0.f, 0.f);
  PointAt(pad->transform().position() + platform::Vector3(0.f, 0.1f, 0.f));
  Frames(2);
  platform::UiInput::ReleaseJoystick();
  ASSERT_TRUE(slime->isTeleport);
  // While the player turns, another power takes the slot (a forced start).
  auto* ghost = Button<SpellGhost>(Type::Ghost);
  ghost->ActiveSpell(true);
  ASSERT_EQ(SpellsManager::Instance->currentSpellUse.get(), ghost);
  Seconds(0.6);
  EXPECT_FALSE(slime->isActivated);
  EXPECT_EQ(SpellsManager::Instance->currentSpellUse.get(), ghost);
}

class SlimeWithoutJoystickTest : public SlimePowerTest {
 protected:
  void SetUp() override {
    StartHub();
    BuildScene(3, 1, /*withJoystick=*/false);
    Frames(2);
    if (!SpellsManager::Instance) gameObject->AddComponent<SpellsManager>();
    Play();
    Place(kGround, kGroundAt);
    PutPlayer({0.f, 0.f, 0.f});
    Frames(10);
  }
};

TEST_F(SlimeWithoutJoystickTest, TheErrorIsLoggedAndThePowerRunsOutItsTime) {
  auto* slime = Button<SpellSlime>(Type::Slime);
  const auto logged = [this] {
    int n = 0;
    for (const std::string& line : log.texts(platform::LogLevel::Error)) n += line == "No Joystick child of Game";
    return n;
  };
  const int before = logged();  // the player's movement says it too
  slime->ActiveSpell(false);
  EXPECT_EQ(logged(), before + 1);
  EXPECT_TRUE(slime->isCanon);
  Seconds(slime->timerEffect + 0.1);
  EXPECT_FALSE(slime->isActivated);
  EXPECT_TRUE(movement().canMove);
  EXPECT_EQ(player().gameObject().tag(), "Player");
}

}  // namespace
}  // namespace Qorvin::test
