// The win and upgrade screens in a real window (CTest runs this under Xvfb with Mesa's software renderer): laid
// out inside a 9:16 phone window without overlaps, the multiplier's needle seen moving and then stopped by a tap.
// The pictures are kept in <build>/screenshots for a look.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptedInput.h"
#include "game/flow/Game.h"
#include "game/level/Map.h"
#include "game/powers/SpellsManager.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/DataManager.h"
#include "game/screens/MenuWin.h"
#include "game/screens/WinMiniGame.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedMediationSdk.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameWindow.h"

namespace {

using Qorvin::Game;
using Qorvin::QVBehaviour;

class ScreensWindowTest : public Qorvin::test::GameWindowTest {
 protected:
  void BeforeBoot() override {
    platform::PlayerPrefs::SetInt("CURRENCY_MUTANT1", 14);
    platform::PlayerPrefs::SetInt("SPELL_LEVEL_Ghost1", 2);
    platform::AdNetworkSettings ads;
    std::string error;
    ASSERT_TRUE(platform::AdNetworkSettings::Parse("fill=1,latency=0.1,length=0.5,reward=yes", ads, error)) << error;
    platform::Sdk::SetDefaultAdNetwork(ads);
  }
  void SetUp() override {
    GameWindowTest::SetUp();
    if (NotStarted()) return;
    Seconds(1);
    ASSERT_TRUE(QVBehaviour::GAME);
  }
  void TearDown() override {
    GameWindowTest::TearDown();
    platform::Sdk::SetDefaultAdNetwork({});
  }

  static int Mutant() {
    return Qorvin::CurrencyManager::Instance->GetCurrency(Qorvin::CurrencyManager::CurrencyType::Mutant);
  }

  // The next frame of the window as pixels, kept in the build folder.
  platform::test::Pixels Shot(const std::string& name) {
    platform::test::Pixels p;
    EXPECT_TRUE(Capture(name, p)) << name;
    return p;
  }

  // Screen rect of the one active object whose path ends with path.
  platform::Rect RectOf(const std::string& path) {
    const auto found = qorvin_app::FindByPathEnding(path, false);
    EXPECT_EQ(found.size(), 1u) << path;
    auto* rt = found.empty() ? nullptr : found.front()->GetComponent<platform::RectTransform>();
    EXPECT_NE(rt, nullptr) << path;
    return rt ? rt->screenRect() : platform::Rect{};
  }
  // Every element lies inside the window, and no two of them overlap.
  void ExpectLaidOut(const std::vector<std::string>& paths) {
    const platform::Rect window{0.f, 0.f, static_cast<float>(frontEnd->width()),
                                static_cast<float>(frontEnd->height())};
    std::vector<platform::Rect> rects;
    for (const auto& p : paths) {
      const platform::Rect r = RectOf(p);
      EXPECT_GT(r.width * r.height, 0.f) << p << " is shown";
      EXPECT_TRUE(window.Contains(r.min()) && window.Contains(r.max())) << p << " lies inside the window";
      rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const platform::Rect &a = rects[i], &b = rects[j];
        const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        EXPECT_FALSE(overlap) << paths[i] << " overlaps " << paths[j];
      }
  }
  // Share of the pixels of a rect that differ between two pictures.
  static double Changed(const platform::test::Pixels& a, const platform::test::Pixels& b, const platform::Rect& r) {
    int inside = 0, changed = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        ++inside;
        changed += !platform::test::Pixels::Near(a.AtUi(float(x), float(y)), b.AtUi(float(x), float(y)), 8);
      }
    return inside ? static_cast<double>(changed) / inside : 0.0;
  }
};

TEST_F(ScreensWindowTest, UpgradeScreenFromHome) {
  const double aspect = static_cast<double>(frontEnd->width()) / frontEnd->height();
  EXPECT_NEAR(aspect, 9.0 / 16.0, 0.02) << "a phone held upright";
  Shot("HomeWithUpgrade");
  ExpectLaidOut({"MenuHome/Floor", "MenuHome/bPlay", "MenuHome/bOpenUpgrade"});
  Tap("MenuHome/bOpenUpgrade");
  Tap("UpgradeGhost");
  Seconds(1.2);
  Shot("Upgrade");
  ExpectLaidOut({"MenuUpgradePower/Title", "MenuUpgradePower/Mutant", "MenuUpgradePower/bBack",
                 "MenuUpgradePower/Content", "MenuUpgradePower/Slot0", "MenuUpgradePower/Slider",
                 "MenuUpgradePower/Cost", "MenuUpgradePower/bUpgrade"});
  Tap("MenuUpgradePower/bUpgrade");
  Shot("Upgrading");
  Seconds(1);
  EXPECT_EQ(QVBehaviour::DATAMANAGER->GetSpellLevel(Qorvin::SpellsManager::TypeOfSpell::Ghost), 3);
  EXPECT_EQ(Mutant(), 2);
  Tap("MenuUpgradePower/bBack");
  EXPECT_EQ(QVBehaviour::GAME->state(), Game::States::Home);
}

TEST_F(ScreensWindowTest, WinScreenNeedleMovesThenATapStopsIt) {
  Tap("MenuHome/bPlay");
  Tap("SelectGhost");
  Tap("MenuSelectPower/bPlay");
  ASSERT_EQ(QVBehaviour::GAME->state(), Game::States::Playing);
  // Two barrels looted on the way (each paid its own Mutant then).
  QVBehaviour::GAME->map->mutantBarrelWon = 2;
  const int before = Mutant();
  QVBehaviour::GAME->Win();
  Seconds(1.5);
  Shot("WinCount");
  Seconds(2.3);  // the game swings
  const platform::Rect dial = RectOf("MenuWin/WinMiniGame/Dial");
  const auto a = Shot("WinNeedle");
  Seconds(0.3);
  const auto b = Shot("WinNeedleLater");
  EXPECT_GT(Changed(a, b, dial), 0.002) << "the needle moved";
  Seconds(2);  // No Thanks is there
  ExpectLaidOut({"MenuWin/Title", "MenuWin/Mutant", "MenuWin/Loot", "MenuWin/WinMiniGame/Dial",
                 "MenuWin/WinMiniGame/Counter", "MenuWin/WinMiniGame/Price", "MenuWin/WinMiniGame/Slider",
                 "MenuWin/WinMiniGame/bGetIt", "MenuWin/bNoThanks"});

  Tap("MenuWin/WinMiniGame/bGetIt");
  Seconds(0.5);  // the ad is watched to its end
  platform::SimulatedMediationSdk* ads = platform::Sdk::SimulatedMediation();
  ASSERT_TRUE(ads && ads->isFullscreenAdShowing());
  Shot("WinRewardedAd");
  ads->CloseShowingAd();  // the player taps its close button
  Seconds(2);             // the counter's pulse, the payment
  auto* mini = QVBehaviour::GAME->menuWin->winMiniGame.get();
  ASSERT_EQ(mini->phase(), Qorvin::WinMiniGame::Phase::Stopped);
  EXPECT_EQ(Mutant(), before + 2 * (mini->result() - 1));
  Shot("WinPaid");
  Seconds(1.5);  // every bonus icon has landed
  const auto c = Shot("WinPaidLanded");
  Seconds(0.3);
  const auto d = Shot("WinPaidLater");
  EXPECT_LT(Changed(c, d, dial), 0.0005) << "the needle stays where the tap stopped it";
  ExpectLaidOut({"MenuWin/Title", "MenuWin/Mutant", "MenuWin/Loot", "MenuWin/WinMiniGame/Dial",
                 "MenuWin/WinMiniGame/bGetIt", "MenuWin/bNext"});
}

}  // namespace
