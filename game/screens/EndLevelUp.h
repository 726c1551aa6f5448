#pragma once
// A script on an animation state of the upgrade screen.

#include "platform/animation/StateMachineBehaviour.h"

// Tells the upgrade screen on the state machine's object that its upgrade animation is over.
class EndLevelUp : public platform::StateMachineBehaviour {
 public:
  void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
};
