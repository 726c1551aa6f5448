/*
 * Leads from the win screen back home: both buttons share one handler, which shows an interstitial
 * and changes the game state in its callback, provided the menu and the game still exist by then.
 */
#include "game/ui/MenuWin.h"

#include "game/core/Game.h"
#include "game/ui/AdCalls.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Button.h"

namespace Qorvin {

void MenuWin::Fields(platform::FieldVisitor& v) {
  v("bNext", bNext);
  v("bNoThanks", bNoThanks);
}

void MenuWin::Start() {
  for (const auto& b : {bNext, bNoThanks}) {
    if (!b) continue;
    b->onClick.AddListener(this, [this] { GoHomeAfterInterstitial(); });
  }
}

void MenuWin::Display() { AMenu::Display(); }

void MenuWin::GoHomeAfterInterstitial() {
  platform::Ref<MenuWin> self(this);
  AdCalls::ShowInterstitial([self] {
    if (self && self->GAME) self->GAME->SetState(Game::States::Home);
  });
}

}  // namespace Qorvin
