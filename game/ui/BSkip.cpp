/*
 * Offers a way past the level: a click on the object's own button shows a rewarded ad, and the
 * game is won only if the reward was earned.
 */
#include "game/ui/BSkip.h"

#include "game/core/Game.h"
#include "game/ui/AdCalls.h"
#include "platform/ui/Button.h"

namespace Qorvin {

void BSkip::Awake() {
  AMenu::Awake();
  _bSkip = GetComponent<platform::Button>();
}

void BSkip::Start() {
  if (!_bSkip) return;
  _bSkip->onClick.AddListener(this, [this] {
    platform::Ref<BSkip> self(this);
    AdCalls::ShowRewarded([self](bool earned) {
      if (self) self->OnSkipRewarded(earned);
    });
  });
}

void BSkip::OnSkipRewarded(bool earned) {
  if (earned && GAME) GAME->Win();
}

}  // namespace Qorvin
