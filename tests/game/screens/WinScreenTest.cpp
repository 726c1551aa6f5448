// The win screen on its real template: the barrel count, the multiplier game and its payout.

#include <gtest/gtest.h>

#include <cmath>

#include "game/level/Map.h"
#include "game/screens/MenuWin.h"
#include "game/screens/WinMiniGame.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/game/screens/ScreenSceneTestSupport.h"

namespace {

using Qorvin::Game;
using Qorvin::MenuWin;
using Qorvin::WinMiniGame;
using Phase = WinMiniGame::Phase;

// Checks the multiplier game's zones and payout as plain rules, then the win screen as it plays
// out over time. WinWith builds the scene, gives the map its barrel count, sets the balance and
// enters the Win state. From there the tests step through the count, the game's entrance and the
// swinging needle, which is under way 3.5 s in. An ad's answer is played by calling
// OnMultiplierRewarded directly, after HoldNeedleAt has fixed the zone. The balance changes at
// once, while the counter and Next follow after a pulse.
TEST(WinMiniGameRules, ZonesAndPayout) {
  struct Zone {
    float value;
    int multiplier;
  };
  // A value on a boundary belongs to the larger multiplier: 0.25 and 0.75 give 3, 0.43 and 0.58
  // give 5. The zones are not symmetric around 0.5.
  for (const Zone z : {Zone{0.f, 2}, Zone{0.2499f, 2}, Zone{0.25f, 3}, Zone{0.4299f, 3}, Zone{0.43f, 5}, Zone{0.5f, 5},
                       Zone{0.58f, 5}, Zone{0.5801f, 3}, Zone{0.75f, 3}, Zone{0.7501f, 2}, Zone{1.f, 2}}) {
    EXPECT_EQ(WinMiniGame::MultiplierAt(z.value), z.multiplier) << z.value;
  }
  struct Pay {
    int barrels, multiplier, bonus;
  };
  // The bonus is barrels * (multiplier - 1), as each barrel was already paid once: 4 barrels at x3
  // add 8 to the 4 received. A count of zero or below adds nothing.
  for (const Pay p :
       {Pay{1, 2, 1}, Pay{1, 3, 2}, Pay{1, 5, 4}, Pay{4, 3, 8}, Pay{3, 5, 12}, Pay{0, 5, 0}, Pay{-2, 5, 0}}) {
    EXPECT_EQ(WinMiniGame::Payout(p.barrels, p.multiplier), p.bonus) << p.barrels << " x" << p.multiplier;
  }
}

class WinScreenTest : public Qorvin::test::ScreenSceneTest {
 protected:
  // Home, then a won level in which `barrels` were looted (each already paid 1 Mutant when looted).
  void WinWith(int barrels, int balance) {
    BuildScene();
    Frames(1);
    auto& mapObject = platform::GameObject::Create("Map0(Clone)");
    mapObject.transform().SetParent(&root->transform(), false);
    platform::GameObject::Create("SpawnPointPlayer").transform().SetParent(&mapObject.transform(), false);
    game().map = mapObject.AddComponent<Qorvin::Map>();
    // Set before the Win state is entered, so that the count is in place when the screen comes up.
    game().map->mutantBarrelWon = barrels;
    SetMutant(balance);
    game().SetState(Game::States::Win);
    menu = game().menuWin.get();
    mini = menu->winMiniGame.get();
    Frames(1);
  }
  float ScaleOf(const platform::Button* b) const { return b->gameObject().transform().localScale().x; }
  float GameScale() const { return mini->transform().localScale().x; }
  std::string Count() const { return menu->textABBarrel->text(); }
  // Stops the swing where the test wants the needle, as if it had been there when the ad's answer came.
  void HoldNeedleAt(float value) {
    // The tween goes first; left running, it would move the value away again on the next frame.
    platform::Tweens::Kill(*mini->slider);
    mini->slider->SetValue(value);
  }

  // Both point into the scene built by WinWith and are valid until its root is destroyed; the next
  // WinWith sets them anew.
  MenuWin* menu = nullptr;
  WinMiniGame* mini = nullptr;
};

TEST_F(WinScreenTest, NoBarrelShowsOnlyNext) {
  WinWith(0, 3);
  // Longer than the game's entrance takes after a win with barrels, so what is hidden here is not
  // merely late.
  Seconds(6);
  EXPECT_EQ(Count(), "+0");
  EXPECT_FLOAT_EQ(ScaleOf(menu->bNext.get()), 1.f);
  EXPECT_FLOAT_EQ(ScaleOf(menu->bNoThanks.get()), 0.f);
  EXPECT_FLOAT_EQ(GameScale(), 0.f);
  EXPECT_EQ(mini->phase(), Phase::Hidden);
  EXPECT_EQ(Mutant(), 3);
}

TEST_F(WinScreenTest, TheGameComesInAfterTheCountAndTheNeedleSwingsWithTheValue) {
  WinWith(4, 4);
  Seconds(1.5);
  EXPECT_EQ(Count(), "+4") << "every icon has landed";
  EXPECT_FLOAT_EQ(GameScale(), 0.f);
  Seconds(1.6);  // 3.1 s: still growing in
  EXPECT_EQ(mini->phase(), Phase::Entering);
  EXPECT_FLOAT_EQ(ScaleOf(menu->bNoThanks.get()), 0.f);
  EXPECT_FALSE(mini->bGetIt->interactable()) << "no ad before the needle swings";
  Seconds(0.5);
  EXPECT_EQ(mini->phase(), Phase::Swinging);
  EXPECT_FLOAT_EQ(GameScale(), 1.f);
  EXPECT_TRUE(mini->bGetIt->interactable());
  float low = 1.f, high = 0.f;
  // 150 frames are 2.5 s, from 3.6 s to 6.1 s after showing.
  for (int i = 0; i < 150; ++i) {  // a whole swing there and back
    Frames(1);
    const float v = mini->slider->value();
    low = std::min(low, v);
    high = std::max(high, v);
    float angle = mini->cursor->gameObject().transform().localEulerAngles().z;
    // Brings an angle such as 330 to -30, so that both halves of the swing lie on one scale.
    if (angle > 180.f) angle -= 360.f;
    // Value 0 stands at 90 degrees, 0.5 at 0 and 1 at -90.
    ASSERT_NEAR(angle, 90.f - 180.f * v, 1.f) << "needle and value move together";
    EXPECT_EQ(mini->tNewPrice->text(), std::to_string(4 * mini->CurrentMultiplier()));
  }
  EXPECT_LT(low, 0.1f);
  EXPECT_GT(high, 0.9f) << "the sweep covers half of the slider's maximum of 2";
  // 6.1 s after showing
  EXPECT_FLOAT_EQ(ScaleOf(menu->bNoThanks.get()), 1.f);
  EXPECT_FLOAT_EQ(ScaleOf(menu->bNext.get()), 0.f);
}

TEST_F(WinScreenTest, AWatchedAdPaysOnceForTheZoneReachedWhenItAnswers) {
  WinWith(4, 4);
  Seconds(3.5);
  ASSERT_EQ(mini->phase(), Phase::Swinging);
  HoldNeedleAt(0.5f);
  mini->OnMultiplierRewarded(false);
  EXPECT_EQ(mini->phase(), Phase::Swinging) << "not earned: the needle goes on";
  // Moved out of the x5 zone after the refused answer, so a result of 3 shows that the zone is
  // read when the reward is earned.
  HoldNeedleAt(0.3f);  // x3
  mini->OnMultiplierRewarded(true);
  mini->OnMultiplierRewarded(true);  // a second ad's answer
  EXPECT_EQ(mini->result(), 3);
  EXPECT_FALSE(mini->bGetIt->interactable());
  EXPECT_FLOAT_EQ(ScaleOf(menu->bNoThanks.get()), 0.f) << "hidden though its appearance was still pending";
  // 4 + 4 * (3 - 1) = 12; paying the second answer as well would give 20.
  EXPECT_EQ(Mutant(), 12) << "paid as the answer comes, before the counter pulses";
  EXPECT_EQ(Count(), "+4");
  EXPECT_FLOAT_EQ(ScaleOf(menu->bNext.get()), 0.f) << "Next waits for the pulse";
  Seconds(4.3);
  EXPECT_EQ(Mutant(), 12);
  EXPECT_EQ(Count(), "+12");
  EXPECT_FLOAT_EQ(ScaleOf(menu->bNext.get()), 1.f);
  EXPECT_FLOAT_EQ(ScaleOf(menu->bNoThanks.get()), 0.f);
}

TEST_F(WinScreenTest, LeavingWhileTheCounterPulsesKeepsThePay) {
  WinWith(1, 1);
  Seconds(3.5);
  HoldNeedleAt(0.5f);  // x5
  mini->OnMultiplierRewarded(true);
  // Leaves before a single frame of the pulse. The pay of 1 * (5 - 1) is already in the balance,
  // and the 2 s below show that it is not added again.
  game().SetState(Game::States::Home);
  EXPECT_EQ(Mutant(), 5);
  Seconds(2);
  EXPECT_EQ(Mutant(), 5);
}

TEST_F(WinScreenTest, ARewardAfterTheScreenWentAwayPaysNothing) {
  WinWith(2, 2);
  Seconds(3.5);
  // Here the screen goes first and the answer comes second, so the balance stays at 2.
  game().SetState(Game::States::Home);
  mini->OnMultiplierRewarded(true);
  Seconds(2);
  EXPECT_EQ(Mutant(), 2);
}

TEST_F(WinScreenTest, NextAndNoThanksGoHome) {
  for (const char* button : {"bNext", "bNoThanks"}) {
    SCOPED_TRACE(button);
    WinWith(1, 1);
    Seconds(6);
    // Run through its listeners, whatever its scale: with a barrel won, Next is still at scale 0
    // at this time.
    At<platform::Button>(std::string("Canvas/MenuWin/") + button).onClick.Invoke();
    EXPECT_EQ(game().state(), Game::States::Home) << "without an ad network the interstitial's answer is at once";
    platform::Destroy(root);
    Frames(1);
  }
}

}  // namespace
