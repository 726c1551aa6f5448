/*
 * Turns a tap into a rewarded ad and, if the reward was earned, into a win of the current game.
 */
#include "game/screens/BSkip.h"

#include "game/base/GameStates.h"
#include "game/screens/AdCalls.h"
#include "platform/ui/Button.h"

namespace Qorvin {

void BSkip::Awake() {
  AMenu::Awake();
  _bSkip = GetComponent<platform::Button>();
}

void BSkip::Start() {
  if (!_bSkip) return;
  _bSkip->onClick.AddListener(this, [this] {
    // The ad can end after this button is gone, so the callback holds a Ref and tests it first.
    platform::Ref<BSkip> self(this);
    AdCalls::ShowRewarded([self](bool earned) {
      if (self) self->OnSkipRewarded(earned);
    });
  });
}

void BSkip::OnSkipRewarded(bool earned) {
  if (GameStates* game = GameStates::Current(); earned && game) game->Win();
}

}  // namespace Qorvin
