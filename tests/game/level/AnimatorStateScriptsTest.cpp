// Scripts on animation states drive the parameters of their own state machine.

#include <gtest/gtest.h>

#include "game/level/AnimatorStateScripts.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "tests/game/level/LevelElementsTestSupport.h"

namespace Qorvin::test {
namespace {

class AnimatorStateScriptsTest : public LevelElementsTest {};

TEST_F(AnimatorStateScriptsTest, BoolOperatorHoldsTheOppositeAndResetTimerCountsFromZeroEachVisit) {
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
  EXPECT_NEAR(animator->GetFloat("Timer"), 1.0f, 0.05f);
  animator->SetTrigger("Go");
  Frames(1);
  ASSERT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(animator->GetFloat("Timer"), 0.f);
  animator->SetTrigger("Go");
  Seconds(0.5);
  EXPECT_NEAR(animator->GetFloat("Timer"), 0.5f, 0.05f);
}

}  // namespace
}  // namespace Qorvin::test
