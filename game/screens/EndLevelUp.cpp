/*
 * On leaving its animation state, looks for the upgrade screen beside the animator; without one,
 * nothing happens.
 */
#include "game/screens/EndLevelUp.h"

#include "game/screens/MenuUpgradePower.h"
#include "platform/animation/Animator.h"

void EndLevelUp::OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo&) {
  if (auto* menu = animator.GetComponent<Qorvin::MenuUpgradePower>()) menu->OnEndAnimationUpgrade();
}
