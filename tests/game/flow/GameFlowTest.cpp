// The game flow: entry actions per state, the event before them, repeated states, and level ends outside play.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progress/CurrencyManager.h"
#include "game/screens/MenuGame.h"
#include "game/screens/MenuHome.h"
#include "game/screens/MenuLose.h"
#include "game/screens/MenuSelectPower.h"
#include "game/screens/MenuUpgradePower.h"
#include "game/screens/MenuWin.h"
#include "platform/engine/Trace.h"
#include "tests/game/GameSceneTestSupport.h"
#include "toolkit/core/QVRatePopup.h"

namespace Qorvin::test {
namespace {

using States = Game::States;

// Tests drive game() through SetState, Win and Lose, then compare what these helpers read back:
// the active screens, the stored level and the hub's started flag. The helpers change nothing, so
// they can be called at any point in a test.
class GameFlowTest : public GameSceneTest {
 protected:
  // Names of the screens shown, in the order of Game's fields.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    Game& g = game();
    // The vectors are compared in order, so an expected list must follow this one: with the
    // selection open over Home it is MenuHome, then MenuSelectPower.
    const platform::GameObject* screens[] = {&g.menuHome->gameObject(),        &g.menuGame->gameObject(),
                                             &g.menuLose->gameObject(),        &g.menuWin->gameObject(),
                                             &g.menuSelectPower->gameObject(), &g.menuUpgradePower->gameObject()};
    for (const auto* s : screens)
      if (s->activeSelf()) out.push_back(s->name());
    return out;
  }
  int Level() { return QVBehaviour::DATAMANAGER->GetLevel(); }
  static bool LevelInProgress() {
    const Tessarel::QVManager* hub = Tessarel::QVManager::instance.get();
    // Without a hub the answer is false, the same as a hub whose level has not started.
    return hub && hub->HasGameStarted();
  }
};

TEST_F(GameFlowTest, SceneStartEntersHomeOnceAndBuildsTheFirstMapUnderGame) {
  platform::test::TempDir dir;
  const std::string tracePath = dir.str() + "/trace.jsonl";
  // The trace opens before the scene is built, so the first entry into Home is recorded in it.
  ASSERT_TRUE(platform::Trace::Open(tracePath));
  StartHub();
  BuildScene();
  std::vector<States> seen;
  // Home is entered during the frames below, not while the scene is built, so a listener added
  // here still hears that first event.
  game().onStateChange.AddListener([&](States s) { seen.push_back(s); });
  Frames(2);
  // Closed before the file is read back, so that the whole trace is on disk.
  platform::Trace::Close();

  EXPECT_EQ(seen, std::vector<States>{States::Home});
  ASSERT_TRUE(game().map);
  EXPECT_EQ(game().map->gameObject().name(), "Map0(Clone)");
  EXPECT_EQ(game().map->gameObject().parent(), gameObject);
  EXPECT_EQ(Shown(), std::vector<std::string>{"MenuHome"});

  const std::string all = ReadText(tracePath);
  EXPECT_NE(all.find(R"("kind":"state","state":"Home","level":1,"map":"Map0")"), std::string::npos) << all;
}

// Each row walks from Home through the given states; the last one's entry actions are checked.
struct EntryCase {
  const char* name;
  std::vector<States> path;
  std::vector<std::string> shown;
  bool levelInProgress;
  // Level after the whole path: a win raises 1 to 2 on entry, a loss leaves it at 1.
  int level;
  bool mapKept;  // the remembered map survives
};

TEST_F(GameFlowTest, EntryActionsOfEachState) {
  const std::vector<EntryCase> cases = {
      {"select power keeps home under it", {States::SelectPower}, {"MenuHome", "MenuSelectPower"}, false, 1, true},
      {"playing", {States::SelectPower, States::Playing}, {"MenuGame"}, true, 1, true},
      {"lose", {States::SelectPower, States::Playing, States::Lose}, {"MenuLose"}, false, 1, true},
      {"win", {States::SelectPower, States::Playing, States::Win}, {"MenuWin"}, false, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row begins again, so a level, a remembered map or a screen left by the row before
    // cannot change its result.
    Restart();
    StartGame();
    for (States s : c.path) game().SetState(s);
    EXPECT_EQ(game().state(), c.path.back());
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(LevelInProgress(), c.levelInProgress);
    EXPECT_EQ(Level(), c.level);
    EXPECT_EQ(static_cast<bool>(QVBehaviour::RESOURCESMANAGER->mapLast), c.mapKept);
  }
}

TEST_F(GameFlowTest, TheEventFiresBeforeTheEntryActions) {
  StartGame();
  // The starting values are the opposite of what is expected, or impossible, so an event that
  // never fires fails the checks instead of passing them.
  bool startedAtPlayingEvent = true;
  int levelAtWinEvent = 0;
  const Map* mapAtHomeEvent = nullptr;
  game().onStateChange.AddListener([&](States s) {
    if (s == States::Playing) startedAtPlayingEvent = LevelInProgress();
    if (s == States::Win) levelAtWinEvent = Level();
    if (s == States::Home) mapAtHomeEvent = game().map.get();
  });
  // Kept for its address, to tell whether the Home event still sees the old map. No frame runs
  // before the comparison.
  const Map* firstMap = game().map.get();
  game().SetState(States::Playing);
  game().Win();
  game().SetState(States::Home);

  // At each event the old situation still holds: the level is not started, the win has not yet
  // raised level 1 to 2, and the first map is in place. By the time SetState(Home) returns, Map1
  // has replaced it.
  EXPECT_FALSE(startedAtPlayingEvent);
  EXPECT_EQ(levelAtWinEvent, 1);
  EXPECT_EQ(mapAtHomeEvent, firstMap);
  ASSERT_TRUE(game().map);
  EXPECT_EQ(game().map->gameObject().name(), "Map1(Clone)");
}

TEST_F(GameFlowTest, SettingTheCurrentStateAgainDoesNothing) {
  StartGame();
  int events = 0;
  // Added after the start, so the first Home event is not counted.
  game().onStateChange.AddListener([&](States) { ++events; });
  const Map* map = game().map.get();
  game().SetState(States::Home);
  // One frame gives any deferred destruction or rebuild the chance to show.
  Frames(1);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(game().map.get(), map);
  EXPECT_FALSE(map->gameObject().isDestroyPending());
}

// Win and Lose end a level only from Playing; Win still fires the trigger and stops the player anywhere.
TEST_F(GameFlowTest, LevelEndsOutsidePlayingChangeNoState) {
  struct Case {
    const char* name;
    // An empty path leaves the game at Home.
    std::vector<States> path;
    bool win;
  };
  const std::vector<Case> cases = {
      {"lose at home", {}, false},
      {"win at home", {}, true},
      {"win on the select screen", {States::SelectPower}, true},
      {"lose after losing", {States::SelectPower, States::Playing, States::Lose}, false},
      {"win after losing", {States::SelectPower, States::Playing, States::Lose}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartGame();
    for (States s : c.path) game().SetState(s);
    // The state is read and the listener added only after the path has been walked, so only the
    // Win or Lose call below is measured.
    const States before = game().state();
    int events = 0;
    game().onStateChange.AddListener([&](States) { ++events; });
    // Both are set to the opposite of what Win leaves behind, since the path may already have
    // touched them. A Lose row must then find them unchanged.
    movement().canMove = true;
    player().selfAnimator->ResetTrigger(Player::WIN);
    if (c.win)
      game().Win();
    else
      game().Lose();
    EXPECT_EQ(game().state(), before);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(player().selfAnimator->GetBool(Player::WIN), c.win);
    EXPECT_EQ(movement().canMove, !c.win);
  }
}

TEST_F(GameFlowTest, ALostLevelTakesItsBarrelsMutantBackWithoutGoingBelowZero) {
  StartGame();
  CurrencyManager& currencies = *CurrencyManager::Instance;
  currencies.SetCurrency(CurrencyManager::CurrencyType::Mutant, 2);
  game().SetState(States::SelectPower);
  game().SetState(States::Playing);
  // Taking back 3 from a balance of 2 would give -1; the balance stops at 0.
  game().map->mutantBarrelWon = 3;
  game().Lose();
  EXPECT_EQ(currencies.GetCurrency(CurrencyManager::CurrencyType::Mutant), 0);
}

TEST_F(GameFlowTest, ALostLevelReplaysItsMapAndAWonOneMovesOn) {
  StartGame();
  game().SetState(States::Playing);
  game().Lose();
  game().SetState(States::Home);
  // The replaced map stays among the children until the frame ends, so counting without this frame
  // could find two.
  Frames(1);
  ASSERT_TRUE(game().map);
  EXPECT_EQ(game().map->gameObject().name(), "Map0(Clone)");
  // One map instance lives at a time, once the old one is gone at the end of the frame.
  int maps = 0;
  for (const auto& child : gameObject->children()) maps += child->GetComponent<Map>() ? 1 : 0;
  EXPECT_EQ(maps, 1);

  game().SetState(States::Playing);
  game().Win();
  game().SetState(States::Home);
  // No frame is needed here, because game().map points at the new map as soon as Home is entered.
  EXPECT_EQ(game().map->gameObject().name(), "Map1(Clone)");
}

TEST_F(GameFlowTest, FromLevelFiveEveryHomeEntryAsksTheRatePopupAndOnlyARatingPays) {
  StartHub();
  BuildScene();
  platform::GameObject* popupObject = Spawn("Tessarel/RatePopup");
  ASSERT_NE(popupObject, nullptr);
  // Handed over before the first frames, so the first entry into Home already has a popup it could
  // ask.
  game().ratePopup = popupObject->GetComponent<Tessarel::QVRatePopup>();
  Tessarel::QVRatePopup& popup = *game().ratePopup;
  popup.showOnce = false;
  // Three steps, from level 1 to 4, put the first Home entry just below the threshold.
  for (int i = 1; i < 4; ++i) QVBehaviour::DATAMANAGER->NextLevel();
  Frames(2);
  ASSERT_EQ(Level(), 4);
  EXPECT_FALSE(popupObject->activeSelf()) << "never asked below level 5";
  EXPECT_FALSE(Tessarel::QVRatePopup::GetRatePopupShown());

  CurrencyManager& currencies = *CurrencyManager::Instance;
  currencies.SetCurrency(CurrencyManager::CurrencyType::Mutant, 3);
  game().SetState(States::Playing);
  // The win raises level 4 to 5, so the next Home entry is the first that asks.
  game().Win();
  game().SetState(States::Home);
  ASSERT_EQ(Level(), 5);
  ASSERT_TRUE(popupObject->activeSelf());
  popup._bStarClose->onClick.Invoke();
  EXPECT_FALSE(popupObject->activeSelf());
  EXPECT_EQ(currencies.GetCurrency(CurrencyManager::CurrencyType::Mutant), 3) << "closing pays nothing";

  // Asked again on the next entry into Home; a rating pays 5 once and the popup never comes back.
  game().SetState(States::Playing);
  game().Lose();
  game().SetState(States::Home);
  ASSERT_TRUE(popupObject->activeSelf());
  // Index 4 is the fifth star; its reward takes the balance from 3 to 8.
  popup._bStars[4].button->onClick.Invoke();
  EXPECT_EQ(currencies.GetCurrency(CurrencyManager::CurrencyType::Mutant), 8);
  game().SetState(States::Playing);
  // A loss keeps level 5, so the popup staying away comes from the rating and not from the level.
  game().Lose();
  game().SetState(States::Home);
  EXPECT_FALSE(popupObject->activeSelf());
  EXPECT_EQ(currencies.GetCurrency(CurrencyManager::CurrencyType::Mutant), 8);
}

}  // namespace
}  // namespace Qorvin::test
