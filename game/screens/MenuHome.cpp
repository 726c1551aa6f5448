/*
 * Wires the home screen's buttons and refreshes its floor label. Start attaches the click
 * handlers, while Display does the work of each showing and also hides the upgrade screen. Play
 * changes the game state only once the interstitial call reports back.
 */
#include "game/screens/MenuHome.h"

#include <string>

#include "game/base/GameStates.h"
#include "game/progress/DataManager.h"
#include "game/screens/AdCalls.h"
#include "game/screens/MenuUpgradePower.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/SettingManager.h"

namespace Qorvin {

void MenuHome::Fields(platform::FieldVisitor& v) {
  v("bPlay", bPlay);
  v("bSetting", bSetting);
  v("levelText", levelText);
}

void MenuHome::Start() {
  if (bPlay) {
    bPlay->onClick.AddListener(this, [this] {
      // The callback may run after this screen is gone; the reference then tests false, where a
      // plain this would dangle.
      platform::Ref<MenuHome> self(this);
      AdCalls::ShowInterstitial([self] {
        if (self) self->OnPlayInterstitialDone();
      });
    });
  }
  // No ad before the settings window: it changes no state of the game.
  if (bSetting) {
    bSetting->onClick.AddListener(this, [] {
      // Looked up at click time, so the handler needs nothing from this screen.
      Tessarel::QVManager* hub = QVMANAGER.get();
      if (hub && hub->settingManager) hub->settingManager->Show();
    });
  }
}

void MenuHome::Display() {
  AMenu::Display();
  GameStates* game = GameStates::Current();
  if (game && game->menuUpgradePower) game->menuUpgradePower->Hide();
  if (levelText)
    levelText->SetText("Floor " + std::to_string(DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL));
}

void MenuHome::OnPlayInterstitialDone() {
  if (GameStates* game = GameStates::Current()) game->SetState(GameStates::States::SelectPower);
}

}  // namespace Qorvin
