// Scripts on animation states drive the parameters of their own state machine.

#include <gtest/gtest.h>

#include "game/level/AnimatorStateScripts.h"
#include "game/screens/MenuUpgradePower.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "tests/game/level/LevelElementsTestSupport.h"

namespace Qorvin::test {
namespace {

// Builds small state machines from JSON and moves them with triggers, so that entering, staying in
// and leaving a state run the scripts attached to it. Results are read back from the animator's
// parameters, or from what a screen on the same object does in answer. Frames are stepped after a
// trigger is set, because the state changes during an update and not in SetTrigger itself.
class AnimatorStateScriptsTest : public LevelElementsTest {};

TEST_F(AnimatorStateScriptsTest, BoolOperatorHoldsTheOppositeAndResetTimerCountsFromZeroEachVisit) {
  // Walk starts true and the script's status is true as well, so a false Walk in Busy can only
  // come from the script writing the opposite value.
  auto controller = platform::AnimatorController::Parse(R"({
    "parameters": [{"name": "Walk", "type": "bool", "default": true}, {"name": "Timer", "type": "float"},
                   {"name": "Go", "type": "trigger"}],
    "states": [
      {"name": "Idle", "loop": true, "transitions": [{"to": "Busy", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "Busy", "loop": true,
       "scripts": [{"type": "BoolOperator2", "boolName": "Walk", "status": true},
                   {"type": "ResetTimer", "timerName": "Timer"}],
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "Go", "mode": "if"}]}]}]})",
                                                        "scripts test");
  ASSERT_TRUE(controller);
  platform::GameObject& o = engine->CreateObject("Machine");
  auto* animator = o.AddComponent<platform::Animator>();
  animator->SetController(controller);
  Frames(2);
  EXPECT_TRUE(animator->GetBool("Walk"));
  animator->SetTrigger("Go");
  Frames(1);
  ASSERT_TRUE(animator->IsInState("Busy"));
  EXPECT_FALSE(animator->GetBool("Walk"));
  // Set back by hand, the script sets it again at the next update.
  animator->SetBool("Walk", true);
  Seconds(1.0);
  EXPECT_FALSE(animator->GetBool("Walk"));
  // The tolerance leaves room for the frame already spent in Busy before this second.
  EXPECT_NEAR(animator->GetFloat("Timer"), 1.0f, 0.05f);
  animator->SetTrigger("Go");
  Frames(1);
  ASSERT_TRUE(animator->IsInState("Idle"));
  // The timer stood near 1 a frame ago, so leaving Busy has put it back to exactly zero.
  EXPECT_EQ(animator->GetFloat("Timer"), 0.f);
  animator->SetTrigger("Go");
  Seconds(0.5);
  // The second visit reads about 0.5; without the reset it would carry on to about 1.5.
  EXPECT_NEAR(animator->GetFloat("Timer"), 0.5f, 0.05f);
  // The scripts' fields are read without a complaint about the entry's own "type".
  EXPECT_TRUE(log.texts(platform::LogLevel::Error).empty());
}

TEST_F(AnimatorStateScriptsTest, LeavingTheUpgradeStateEndsTheUpgradeScreensAnimation) {
  auto controller = platform::AnimatorController::Parse(R"({
    "parameters": [{"name": "Upgrade", "type": "trigger"}],
    "states": [
      {"name": "Idle", "loop": true,
       "transitions": [{"to": "Upgrading", "conditions": [{"parameter": "Upgrade", "mode": "if"}]}]},
      {"name": "Upgrading", "length": 0.5, "scripts": [{"type": "EndLevelUp"}],
       "transitions": [{"to": "Idle", "exitTime": 1}]}]})",
                                                        "upgrade test");
  ASSERT_TRUE(controller);
  platform::GameObject& o = engine->CreateObject("MenuUpgradePower");
  auto* animator = o.AddComponent<platform::Animator>();
  animator->SetController(controller);
  o.AddComponent<MenuUpgradePower>();
  Frames(2);
  animator->SetTrigger("Upgrade");
  // Long enough to enter Upgrading but far short of its 0.5 second length, so the animator must
  // still be on.
  Frames(2);
  ASSERT_TRUE(animator->IsInState("Upgrading"));
  EXPECT_TRUE(animator->enabled());
  // The screen's end of animation switches its animator off.
  Seconds(0.6);
  EXPECT_FALSE(animator->enabled());
}

}  // namespace
}  // namespace Qorvin::test
