/*
 * Registers the retry click in Start. The click asks for an interstitial, and its callback,
 * guarded by a reference in case the screen is gone by then, switches the game to Home.
 */
#include "game/screens/MenuLose.h"

#include "game/base/GameStates.h"
#include "game/screens/AdCalls.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Button.h"

namespace Qorvin {

void MenuLose::Fields(platform::FieldVisitor& v) { v("bRetry", bRetry); }

void MenuLose::Start() {
  if (!bRetry) return;
  bRetry->onClick.AddListener(this, [this] {
    platform::Ref<MenuLose> self(this);
    AdCalls::ShowInterstitial([self] {
      if (self) self->OnRetryInterstitialDone();
    });
  });
}

void MenuLose::OnRetryInterstitialDone() {
  if (GameStates* game = GameStates::Current()) game->SetState(GameStates::States::Home);
}

}  // namespace Qorvin
