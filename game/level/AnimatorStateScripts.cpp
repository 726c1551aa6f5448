/*
 * Both scripts write to the animator by parameter name: one forces a bool against its flag, the
 * other accumulates frame times.
 */
#include "game/level/AnimatorStateScripts.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Time.h"

void BoolOperator2::Fields(platform::FieldVisitor& v) {
  v("boolName", boolName);
  v("status", status);
}

void BoolOperator2::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&) {
  animator.SetBool(boolName, !status);
}

void BoolOperator2::OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo&) {
  // Repeated on each update so that a value set elsewhere during the state does not last.
  animator.SetBool(boolName, !status);
}

void ResetTimer::Fields(platform::FieldVisitor& v) {
  v("timerName", timerName);
  v("time", time);
}

void ResetTimer::OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo&) {
  time += platform::Time::deltaTime();
  animator.SetFloat(timerName, time);
}

void ResetTimer::OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo&) {
  // The sum lives in the script, so the next visit would otherwise continue from the old time.
  time = 0.f;
  animator.SetFloat(timerName, 0.f);
}
