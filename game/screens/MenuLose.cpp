#include "game/screens/MenuLose.h"

#include "game/flow/Game.h"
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
  if (GAME) GAME->SetState(Game::States::Home);
}

}  // namespace Qorvin
