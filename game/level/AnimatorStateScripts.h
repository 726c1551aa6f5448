#pragma once
// Scripts attached to animation states that drive parameters of the state machine they run in.

#include <string>

#include "platform/animation/StateMachineBehaviour.h"

// Holds a bool at the opposite of status while its state is the current one.
class BoolOperator2 : public platform::StateMachineBehaviour {
 public:
  std::string boolName;
  bool status = false;

  void Fields(platform::FieldVisitor& v) override;
  void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
  void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
};

// Writes the seconds spent in its state into a float, back to 0 when the state is left.
class ResetTimer : public platform::StateMachineBehaviour {
 public:
  std::string timerName;
  float time = 0.f;

  void Fields(platform::FieldVisitor& v) override;
  void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
  void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
};
