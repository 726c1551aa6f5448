// The debug window: the access code, the built-in entries and their input rules, entries added by code and
// the A/B choice that starts the install over.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/store/PlayerPrefs.h"
#include "tests/toolkit/online/settings/SettingsTestSupport.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/online/AdsManager.h"

namespace Qorvin::Tessarel::test {
namespace {

// Drives the debug window through its own buttons and fields. The window chooses between the code
// popup and the cheats when it is activated, so whatever decides that choice has to be stored
// before Open is called.
class SettingsDebugWindowTest : public SettingsTest {
 protected:
  SettingsDebugWindow& Open(SettingsWindow& w) {
    w.Show();
    w.debugWindow->gameObject().SetActive(true);
    return *w.debugWindow;
  }
  SettingsDebugWindow& Unlocked(SettingsWindow& w) {
    // Stored before Open, so the window comes up on the cheats without asking for the code.
    QVManager::instance->dataManager->SetDebugWindowOpened(true);
    return Open(w);
  }
  static platform::Button& Entry(SettingsDebugWindow& d, const std::string& title) {
    // An entry's object carries the entry's title as its name, so a renamed entry is no longer
    // found here.
    platform::GameObject* o = d.cheatsContent->FindChild(title);
    EXPECT_NE(o, nullptr) << title;
    return *o->GetComponent<platform::Button>();
  }
  // Opens an input entry, types text and presses OK; the pane's state afterwards.
  bool Enter(SettingsDebugWindow& d, const std::string& title, const std::string& text) {
    // OK closes the pane only on text the entry accepts, so Enter returns false for accepted input
    // and true for refused input.
    Entry(d, title).onClick.Invoke();
    EXPECT_TRUE(d.customInputWindow->activeSelf());
    d.customInput->SetText(text);
    d.bInputOk->onClick.Invoke();
    return d.customInputWindow->activeSelf();
  }
};

TEST_F(SettingsDebugWindowTest, OnlyTheGamesIdUnlocksAndTheDeviceRemembersIt) {
  StartHub();
  const std::string id = QVManager::instance->qvConfig->gameQvId;
  // With an empty id the first wrong code below would equal the right one.
  ASSERT_FALSE(id.empty());
  SettingsDebugWindow& d = Open(HubWindow());
  EXPECT_TRUE(d.pwdPopup->activeSelf());
  EXPECT_FALSE(d.cheatsWindow->activeSelf());

  // Nothing, the id with a blank after it, and a different code: the comparison is exact and does
  // not trim what was typed.
  for (const std::string& wrong : {std::string(""), id + " ", std::string("QVSTL7104")}) {
    d.pwdInput->SetText(wrong);
    Click(d.bPwdOk);
    EXPECT_EQ(d.pwdInput->textColor(), platform::Color(1, 0, 0, 1)) << wrong;
    // Tests for the key rather than its value, since a refused code must write nothing at all, not
    // even false.
    EXPECT_FALSE(ADataManager::HasKey(QVDataManager::DEBUG_OPENED)) << wrong;
    EXPECT_TRUE(d.pwdPopup->activeSelf());
  }
  d.pwdInput->SetText(id);
  EXPECT_EQ(d.pwdInput->textColor(), platform::Color(0, 0, 0, 1)) << "typing turns the text black again";
  Click(d.bPwdOk);
  EXPECT_TRUE(ADataManager::GetBool(QVDataManager::DEBUG_OPENED));
  EXPECT_FALSE(d.pwdPopup->activeSelf());
  EXPECT_TRUE(d.cheatsWindow->activeSelf());

  Click(d.bClose);
  EXPECT_FALSE(d.gameObject().activeSelf());
  // Reactivating the object makes the window choose its pane again, this time from the stored flag
  // and with no code typed.
  d.gameObject().SetActive(true);
  EXPECT_TRUE(d.cheatsWindow->activeSelf());
  EXPECT_FALSE(d.pwdPopup->activeSelf());
}

TEST_F(SettingsDebugWindowTest, AGameWithoutAnIdHasNoCode) {
  StartHub();
  Config().gameQvId = "";
  // A new window is built after the id was emptied, as the hub's window dates from before the
  // change.
  SettingsDebugWindow& d = Open(NewWindow());
  // The typed text now equals the id, both being empty, and still must not unlock.
  d.pwdInput->SetText("");
  Click(d.bPwdOk);
  EXPECT_FALSE(ADataManager::HasKey(QVDataManager::DEBUG_OPENED));
}

// Both ends of the range, 0 and 100, are accepted. Blanks around a number are ignored, but
// anything else left over, as in "0.5x" or "0,5", refuses the whole text.
TEST_F(SettingsDebugWindowTest, TimeScaleTakesOnlyNumbersFromZeroToTheLargestScale) {
  struct Case {
    const char* text;
    // Empty when the text has to be refused.
    std::optional<float> scale;
  };
  const Case cases[] = {
      {"0", 0.f},
      {"0.5", 0.5f},
      {" 2 ", 2.f},
      {"1e1", 10.f},
      {"-1", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"abc", std::nullopt},
      {"0,5", std::nullopt},
      {"", std::nullopt},
      {"1e39", std::nullopt},
      {"0.5x", std::nullopt},
      {"100", 100.f},
      {"100.5", std::nullopt},
      {"1e38", std::nullopt},   // game time would leave a float's range within seconds
      {"1e-50", std::nullopt},  // a float would hold 0 and freeze the game
      {"1e-40", 1e-40f},        // held, if not exactly
  };
  // The parser is static and needs no window, so the whole table runs before the hub starts.
  for (const Case& c : cases) EXPECT_EQ(SettingsDebugWindow::ParseTimeScale(c.text), c.scale) << c.text;

  StartHub();
  SettingsDebugWindow& d = Unlocked(HubWindow());
  EXPECT_FALSE(Enter(d, "Change Timescale", "0.5"));
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);
  for (const char* bad : {"-1", "nan", "abc"}) {
    SCOPED_TRACE(bad);
    // Cleared each round so that the count below is this round's single error.
    log.Clear();
    EXPECT_TRUE(Enter(d, "Change Timescale", bad)) << "the pane stays open";
    // Still the 0.5 accepted above: a refused text leaves the scale in force alone.
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);
    EXPECT_EQ(log.texts(platform::LogLevel::Error).size(), 1u);
  }
  // Opening the entry shows the scale in force.
  Entry(d, "Change Timescale").onClick.Invoke();
  EXPECT_EQ(d.customInput->text(), "0.5");
  Click(d.bInputCancel);
  EXPECT_FALSE(d.customInputWindow->activeSelf());

  EXPECT_FALSE(Enter(d, "Change Timescale", "0.1"));
  Entry(d, "Change Timescale").onClick.Invoke();
  // No float is exactly 0.1, so this checks that the field shows the short form and not the digits
  // of the nearest float.
  EXPECT_EQ(d.customInput->text(), "0.1");
  Click(d.bInputCancel);

  EXPECT_FALSE(Enter(d, "Change Timescale", "0"));
  // A scale of 0 is a legal choice, and nothing may set it back while time goes on.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);
}

TEST_F(SettingsDebugWindowTest, InterstitialDelayShowsTheIntervalUntilAnOverrideAndGoesBackOnANegative) {
  StartHub();
  AdsManager& ads = *QVManager::instance->adsManager;
  SettingsDebugWindow& d = Unlocked(HubWindow());
  Entry(d, "Change Interstitial Delay").onClick.Invoke();
  // No override is set yet, so the field shows the interval in use.
  EXPECT_EQ(d.customInput->text(), "20");
  Click(d.bInputCancel);
  EXPECT_FALSE(Enter(d, "Change Interstitial Delay", "7.5"));
  EXPECT_FLOAT_EQ(ads.delayInterstitialOverride, 7.5f);
  Entry(d, "Change Interstitial Delay").onClick.Invoke();
  EXPECT_EQ(d.customInput->text(), "7.5");
  Click(d.bInputCancel);
  // The refused comma leaves the pane open and the 7.5 in place, so the pane is cancelled before
  // the next entry.
  EXPECT_TRUE(Enter(d, "Change Interstitial Delay", "7,5"));
  EXPECT_FLOAT_EQ(ads.delayInterstitialOverride, 7.5f);
  Click(d.bInputCancel);
  // A negative number removes the override; reopening then shows 20 again, not -1.
  EXPECT_FALSE(Enter(d, "Change Interstitial Delay", "-1"));
  Entry(d, "Change Interstitial Delay").onClick.Invoke();
  EXPECT_EQ(d.customInput->text(), "20");
  Click(d.bInputCancel);
  // Numbers a float cannot hold change nothing: infinity would never count down, 0 would drop the delay.
  for (const char* bad : {"1e39", "-1e39", "1e-50", "-1e-50"}) {
    SCOPED_TRACE(bad);
    log.Clear();
    EXPECT_TRUE(Enter(d, "Change Interstitial Delay", bad)) << "the pane stays open";
    // The -1 left by the accepted negative entry above, unchanged by the refused text.
    EXPECT_FLOAT_EQ(ads.delayInterstitialOverride, -1.f);
    EXPECT_EQ(log.texts(platform::LogLevel::Error).size(), 1u);
    Click(d.bInputCancel);
  }
  // Below the largest float, about 3.4e38, so it is taken; the upper limit of 100 belongs to the
  // time scale alone.
  EXPECT_FALSE(Enter(d, "Change Interstitial Delay", "1e38"));
  EXPECT_FLOAT_EQ(ads.delayInterstitialOverride, 1e38f);
}

TEST_F(SettingsDebugWindowTest, EntriesAddedByCodeGoBelowTheBuiltInOnes) {
  StartHub();
  SettingsDebugWindow& d = Unlocked(HubWindow());
  int pressed = 0;
  // The call is static and names no window, yet the entry must land in the one that is open.
  platform::Button* direct = SettingsDebugWindow::AddDirectCustomDebug("Give Mutant", [&] { ++pressed; });
  std::string entered;
  platform::Button* input = SettingsDebugWindow::AddInputCustomDebug(
      "Set level", [&](const std::string& t) { entered = t; }, [] { return std::string("3"); });
  ASSERT_NE(direct, nullptr);
  ASSERT_NE(input, nullptr);
  const auto& children = d.cheatsContent->children();
  // The two newest children stand last, in the order they were added.
  EXPECT_EQ(children[children.size() - 2].get(), &direct->gameObject());
  EXPECT_EQ(children.back().get(), &input->gameObject());
  EXPECT_EQ(direct->gameObject().GetComponentInChildren<platform::TextBase>()->text(), "Give Mutant");
  EXPECT_TRUE(direct->gameObject().activeSelf());

  direct->onClick.Invoke();
  EXPECT_EQ(pressed, 1);
  input->onClick.Invoke();
  // The third argument supplies the text the field opens with; the second receives what is typed
  // once OK is pressed.
  EXPECT_EQ(d.customInput->text(), "3");
  d.customInput->SetText("12");
  Click(d.bInputOk);
  EXPECT_EQ(entered, "12");
  EXPECT_FALSE(d.customInputWindow->activeSelf());
}

TEST_F(SettingsDebugWindowTest, TheABChoiceClearsTheStoreStoresTheSampleAndQuits) {
  StartHub();
  ASSERT_FALSE(HubWindow().debugWindow->bChooseAB->interactable()) << "the shipped config has no samples";

  // The samples are set before NewWindow, because the dropdown and its button are set up when a
  // window is built.
  Config().ABSamples = {"fast", " slow "};
  SettingsDebugWindow& d = Unlocked(NewWindow());
  ASSERT_TRUE(d.bChooseAB->interactable());
  // The control choice comes first, followed by the two samples, which makes three.
  ASSERT_EQ(d.abDropdown->options.size(), 3u);
  EXPECT_EQ(d.abDropdown->options[0].text, "control");
  EXPECT_EQ(d.abDropdown->options[2].text, " slow ");
  // Written straight to the store, without the key format of ADataManager, to show that the
  // clearing covers the game's own values too.
  platform::PlayerPrefs::SetInt("LEVEL1", 9);
  Click(d.bChooseAB);
  EXPECT_TRUE(d.abInputWindow->activeSelf());
  // Option 2 is " slow ", listed with its blanks but stored below without them.
  d.abDropdown->SetValue(2);
  Click(d.bAbOk);
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("LEVEL1"));
  // The unlock flag goes with everything else, although this window was opened by it.
  EXPECT_FALSE(ADataManager::HasKey(QVDataManager::DEBUG_OPENED));
  // The sample survives the clearing, so it has to be written after the store is emptied; the
  // other order would lose it.
  EXPECT_EQ(ADataManager::GetString(QVDataManager::AB_PLAYER_SAMPLE), "1-slow");
  EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
