// Leaving a level from the level screen.

#include <gtest/gtest.h>

#include "game/flow/Game.h"
#include "game/level/Map.h"
#include "game/progress/CurrencyItem.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/DataManager.h"
#include "game/screens/MenuGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/TestSupport.h"

namespace {

using Qorvin::CurrencyManager;
using Qorvin::Game;
using Mutant = CurrencyManager::CurrencyType;

// Builds a small game with one level and its screen, then leaves the level through the Back button
// and checks the balance, the loot counter and the state. Set-up order matters: the first frame
// brings the game to Home, StartLevel then moves it to Playing, and a second frame lets the screen
// attach its buttons. Without that frame a click on Back would reach nothing.
class MenuGameTest : public platform::test::EngineTest {
 protected:
  MenuGameTest() {
    platform::PlayerPrefs::SetStore(nullptr);
    auto& root = platform::GameObject::Create("Game");
    root.AddComponent<Qorvin::DataManager>();
    game = root.AddComponent<Game>();
    root.AddComponent<Qorvin::CurrencyItem>()->currencyType = Mutant::Mutant;
    currency = root.AddComponent<CurrencyManager>();
    auto& screen = platform::GameObject::Create("MenuGame");
    menu = screen.AddComponent<Qorvin::MenuGame>();
    auto& back = platform::GameObject::Create("bBack");
    back.transform().SetParent(&screen.transform(), false);
    menu->bBack = back.AddComponent<platform::Button>();
    game->menuGame = menu;
    auto& label = platform::GameObject::Create("Label");
    label.transform().SetParent(&screen.transform(), false);
    menu->levelText = label.AddComponent<platform::Text>();
    Frames(1);  // scene start: Home
    StartLevel();
    Frames(1);  // the level screen starts at its first showing and wires its buttons
  }
  // A fresh level instance, as Home builds it, then Playing.
  void StartLevel() {
    auto& mapObject = platform::GameObject::Create("Map0(Clone)");
    mapObject.transform().SetParent(&game->transform(), false);
    map = mapObject.AddComponent<Qorvin::Map>();
    // The level is handed over before the state changes, so Playing begins with its map in place.
    game->map = map;
    game->SetState(Game::States::Playing);
  }
  Game* game = nullptr;
  CurrencyManager* currency = nullptr;
  Qorvin::MenuGame* menu = nullptr;
  // Replaced by each StartLevel call, so a copy kept from an earlier round points at the old
  // level.
  Qorvin::Map* map = nullptr;
};

TEST_F(MenuGameTest, BackTakesTheLootedMutantBackAndGoesHome) {
  struct Case {
    int balance, looted, expected;
  };
  // Loot is already part of the balance: 5 with 3 looted leaves 2, while 2 with 3 looted stops at
  // 0.
  for (const Case c : {Case{5, 3, 2}, Case{2, 3, 0}, Case{4, 0, 4}}) {
    SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.looted));
    // The first round uses the fixture's level; later ones begin at Home, where the last click
    // ended.
    if (game->state() != Game::States::Playing) StartLevel();
    currency->SetCurrency(Mutant::Mutant, c.balance);
    map->mutantBarrelWon = c.looted;

    menu->bBack->onClick.Invoke();  // no ad network here: the interstitial callback runs at once

    EXPECT_EQ(currency->GetCurrency(Mutant::Mutant), c.expected);
    // Zeroed so the same loot cannot be taken back twice.
    EXPECT_EQ(map->mutantBarrelWon, 0);
    EXPECT_EQ(game->state(), Game::States::Home);
  }
}

TEST_F(MenuGameTest, FloorLabelNamesTheStoredLevel) {
  platform::PlayerPrefs::SetInt("LEVEL1", 12);
  // The screen has been shown before, so Display must read the floor again.
  menu->Display();
  EXPECT_EQ(menu->levelText->text(), "Floor 12");
}

}  // namespace
