// The elevators frame a level: the entry one hides the player until its animation shows it, the exit one
// wakes up only when the level is won.

#include <gtest/gtest.h>

#include "game/level/EndElevatorBehaviour.h"
#include "game/level/EntryElevatorBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/fx/MeshRenderer.h"
#include "tests/game/level/LevelElementsTestSupport.h"

namespace Qorvin::test {
namespace {

class EndElevatorBehaviourTest : public LevelElementsTest {
 protected:
  void SetUp() override { StartPlaying(); }
};

TEST_F(EndElevatorBehaviourTest, OnlyAWinWakesTheExitElevator) {
  struct Case {
    const char* name;
    Game::States end;
    bool wakes;
  };
  for (const Case& c : {Case{"win", Game::States::Win, true}, Case{"lose", Game::States::Lose, false},
                        Case{"back home", Game::States::Home, false}}) {
    SCOPED_TRACE(c.name);
    if (game().state() != Game::States::Playing) {
      game().SetState(Game::States::Home);
      Frames(2);
      game().SetState(Game::States::SelectPower);
      game().SetState(Game::States::Playing);
      Frames(1);
      WaitForPlayer();
    }
    auto& elevator = Element<EndElevatorBehaviour>("Elements/ExitElevator", {0, 0, 8});
    Frames(1);
    EXPECT_FALSE(elevator.selfAnimator->enabled());
    EXPECT_FALSE(elevator.parentMesh->enabled());
    EXPECT_FALSE(elevator.disabledObjects.front()->activeSelf());
    if (c.end == Game::States::Win) game().Win();
    if (c.end == Game::States::Lose) game().Lose();
    if (c.end == Game::States::Home) game().SetState(Game::States::Home);
    EXPECT_EQ(elevator.selfAnimator->enabled(), c.wakes);
    EXPECT_EQ(elevator.disabledObjects.front()->activeSelf(), c.wakes);
    if (c.wakes) {
      // Its animation hides the player once the doors have closed.
      Seconds(1.0);
      EXPECT_FALSE(playerObject->activeSelf());
    } else {
      EXPECT_TRUE(playerObject->activeSelf());
    }
  }
}

TEST_F(EndElevatorBehaviourTest, ActivePlayerOutsideAWinLeavesThePlayerVisible) {
  auto& elevator = Element<EndElevatorBehaviour>("Elements/ExitElevator", {0, 0, 8});
  Frames(1);
  elevator.ActivePlayer();
  EXPECT_TRUE(playerObject->activeSelf());
}

TEST_F(EndElevatorBehaviourTest, AWinAfterSeveralMapsWakesOnlyTheCurrentOne) {
  platform::Ref<EndElevatorBehaviour> old(&Element<EndElevatorBehaviour>("Elements/ExitElevator", {0, 0, 8}));
  Frames(1);
  game().Lose();
  game().SetState(Game::States::Home);
  Frames(2);
  ASSERT_FALSE(old);
  game().SetState(Game::States::SelectPower);
  game().SetState(Game::States::Playing);
  auto& current = Element<EndElevatorBehaviour>("Elements/ExitElevator", {0, 0, 8});
  Frames(1);
  log.Clear();
  game().Win();
  EXPECT_TRUE(current.selfAnimator->enabled());
  EXPECT_TRUE(log.texts(platform::LogLevel::Error).empty());
}

TEST_F(EndElevatorBehaviourTest, AfterAWinTheNextMapsEntryElevatorOrElseTheHomeShowsThePlayer) {
  // The player hidden by the exit elevator comes back at once on a map without an entry elevator, and only
  // through the elevator's arrival on a map with one.
  for (const bool withEntry : {false, true}) {
    SCOPED_TRACE(withEntry ? "next map with an entry elevator" : "next map without one");
    if (game().state() != Game::States::Playing) {
      game().SetState(Game::States::SelectPower);
      game().SetState(Game::States::Playing);
      Frames(1);
      WaitForPlayer();
    }
    Element<EndElevatorBehaviour>("Elements/ExitElevator", {0, 0, 8});
    Frames(1);
    game().Win();
    Seconds(1.0);
    ASSERT_FALSE(playerObject->activeSelf());
    game().SetState(Game::States::Home);
    // The next map is built now; make it hold an entry elevator or none, whatever the shipped one holds.
    auto* entry = game().map->GetComponentInChildren<EntryElevatorBehaviour>();
    if (withEntry && !entry) Element("Elements/EntryElevator");
    if (!withEntry && entry) engine->DestroyImmediate(&entry->gameObject());
    Frames(2);
    EXPECT_EQ(playerObject->activeSelf(), !withEntry);
    Seconds(1.0);
    EXPECT_TRUE(playerObject->activeSelf());
  }
}

TEST_F(EndElevatorBehaviourTest, TheEntryElevatorShowsThePlayerThroughItsAnimation) {
  auto& entry = Element<EntryElevatorBehaviour>("Elements/EntryElevator", {0, 0, 0});
  Frames(1);
  EXPECT_FALSE(playerObject->activeSelf());
  EXPECT_EQ(entry.transform().parent(), &game().map->transform());
  Seconds(0.5);
  EXPECT_TRUE(playerObject->activeSelf());
}

}  // namespace
}  // namespace Qorvin::test
