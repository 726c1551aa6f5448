/*
 * Drives the level loop as a state machine. SetState records the new state, tells the listeners
 * and then runs the entry steps in EnterState, all within one data transaction. Entering Home
 * rebuilds the level through Reset, while Win and Lose move on only from Playing. The map
 * reference ties the steps together: Reset fills it, the loss step reads its barrel count and the
 * trace reads its name. Menus, player and managers are tested before use, so a missing one skips
 * its step.
 */
#include "game/flow/Game.h"

#include <string>

#include "game/base/GameExecutionOrders.h"
#include "game/flow/ResourcesManager.h"
#include "game/level/Map.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/DataManager.h"
#include "game/screens/MenuGame.h"
#include "game/screens/MenuHome.h"
#include "game/screens/MenuLose.h"
#include "game/screens/MenuSelectPower.h"
#include "game/screens/MenuUpgradePower.h"
#include "game/screens/MenuWin.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Trace.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/core/QVRatePopup.h"
#include "toolkit/online/ABTestingManager.h"

namespace Qorvin {

namespace {
template <class Menu>
void Show(const platform::Ref<Menu>& menu) {
  if (menu) menu->Display();
}
template <class Menu>
void Hide(const platform::Ref<Menu>& menu) {
  if (menu) menu->Hide();
}
}  // namespace

int Game::ExecutionOrder() const { return GameExecutionOrders::Game; }

void Game::Fields(platform::FieldVisitor& v) {
  v("ratePopup", ratePopup);
  v("menuHome", menuHome);
  v("menuGame", menuGame);
  v("menuLose", menuLose);
  v("menuWin", menuWin);
  v("menuSelectPower", menuSelectPower);
  v("menuUpgradePower", menuUpgradePower);
}

void Game::Awake() {
  QVBehaviour::Awake();
  // Set in Awake so that GAME already points here when Start enters Home and the level is built.
  GAME = this;
}

void Game::Start() {
  // Entering Home also builds the first level, because its entry steps end in Reset.
  SetState(States::Home);
  if (ratePopup) ratePopup->onComplete.AddListener(this, [this](bool rated) { OnRatePopupComplete(rated); });
}

void Game::OnRatePopupComplete(bool rated) {
  if (rated && CurrencyManager::Instance)
    CurrencyManager::Instance->AddCurrency(CurrencyManager::CurrencyType::Mutant, 5);
}

void Game::SetState(States value) {
  // Asking for the current state again does nothing, so entry steps with lasting effects, such as
  // NextLevel or the currency take-back, run once per change.
  if (value == _state) return;
  // What a state change stores goes in one commit: a won level with its loot, a loss with the take-back.
  ADataManager::Transaction together;
  // Listeners hear of the change before the state's own steps run: on a win they still read the floor just won.
  _state = value;
  onStateChange.Invoke(value);
  EnterState(value);
  TraceState();
}

void Game::EnterState(States value) {
  Tessarel::QVManager* hub = QVMANAGER.get();
  switch (value) {
    case States::Home:
      HideAllMenus();
      Show(menuHome);
      // Runs on each entry to Home, after a win as well as a loss; which template it copies
      // depends on whether mapLast was cleared.
      Reset();
      break;
    case States::Playing:
      if (PLAYER) PLAYER->ResetPlayer();
      if (hub) hub->OnGameStarted(DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL);
      HideAllMenus();
      Show(menuGame);
      break;
    case States::Lose:
      if (hub) hub->OnGameFinished(false);
      // Each barrel touched raised the balance by 1, so a map with 3 barrels won adds -3 here. The
      // count lives on the map, so this has to happen before Reset destroys it.
      if (CurrencyManager::Instance && map)
        CurrencyManager::Instance->AddCurrency(CurrencyManager::CurrencyType::Mutant, -map->mutantBarrelWon);
      HideAllMenus();
      Show(menuLose);
      break;
    case States::Win:
      // GetMap returns mapLast for as long as it is set, so without this the next level would be
      // built from the map just won. A loss leaves it alone, and the player retries the same map.
      if (RESOURCESMANAGER) RESOURCESMANAGER->mapLast.Reset();
      if (hub) hub->OnGameFinished(true);
      if (DATAMANAGER) DATAMANAGER->NextLevel();
      // The level's loot is kept only now that it is won.
      if (CurrencyManager::Instance) CurrencyManager::Instance->KeepLoot();
      HideAllMenus();
      Show(menuWin);
      break;
    case States::SelectPower:
      // Over the home screen, which stays visible.
      Show(menuSelectPower);
      break;
    case States::None:
      break;
  }
}

void Game::TraceState() const {
  if (!platform::Trace::Enabled()) return;
  std::string mapName;
  if (map) {
    mapName = map->gameObject().name();
    static constexpr std::string_view kClone = "(Clone)";
    // An instantiated copy carries a suffix after its template's name: "Map3(Clone)" has 11
    // characters, 7 are cut and "Map3" is traced.
    if (mapName.ends_with(kClone)) mapName.resize(mapName.size() - kClone.size());
  }
  platform::Trace::Emit("state", {{"state", StateName(_state)},
                                  {"level", DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL},
                                  {"map", mapName}});
}

// The animation trigger and the movement lock apply in whichever state this is called; the state
// itself changes only from Playing, so a second call cannot advance the level again.
void Game::Win() {
  if (PLAYER) {
    if (PLAYER->selfAnimator) PLAYER->selfAnimator->SetTrigger(Player::WIN);
    if (PLAYER->playerMovement) PLAYER->playerMovement->canMove = false;
  }
  if (_state == States::Playing) SetState(States::Win);
}

void Game::Lose() {
  if (_state == States::Playing) SetState(States::Lose);
}

void Game::Reset() {
  if (map) platform::Destroy(&map->gameObject());
  // Cleared at once, so that map is null, and not the destroyed level, if no new template can be
  // copied below.
  map.Reset();
  if (RESOURCESMANAGER) {
    if (platform::GameObject* source = RESOURCESMANAGER->GetMap()) {
      // GetComponent looks at the copy's root, which is why ResourcesManager refuses templates
      // without a Map there.
      if (platform::GameObject* copy = platform::Instantiate(*source, &transform())) map = copy->GetComponent<Map>();
    }
  }
  if (PLAYER) PLAYER->ResetPlayer();
  if (menuGame) menuGame->ClearCards();
  // The popup's own stored flags decide whether it really shows.
  if (ratePopup && DATAMANAGER && DATAMANAGER->GetLevel() >= 5) ratePopup->Show(-1);
}

void Game::HideAllMenus() {
  Hide(menuHome);
  Hide(menuGame);
  Hide(menuLose);
  Hide(menuWin);
  Hide(menuSelectPower);
  Hide(menuUpgradePower);
}

bool Game::AbChangeMaps() const {
  Tessarel::QVManager* hub = QVMANAGER.get();
  // Without a hub or its test manager the answer is false, so the player counts as outside the
  // sample.
  return hub && hub->abTestingManager && hub->abTestingManager->IsPlayerSample("change-maps");
}

}  // namespace Qorvin
