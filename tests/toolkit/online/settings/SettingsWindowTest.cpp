// The settings window built from the shipped template: its rows follow the config, the switch and slider
// pairs drive the sound settings, the language list, the version line and the debug window's entrance.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/toolkit/online/settings/SettingsTestSupport.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/I18nManager.h"
#include "toolkit/core/I18nResourcesManager.h"
#include "toolkit/core/PushNotificationManager.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/SoundManager.h"
#include "toolkit/online/FBManager.h"

namespace Qorvin::Tessarel::test {
namespace {

// Checks the window the hub itself built, without any config change: it exists from the start but
// stays hidden until the settings manager shows it.
TEST_F(SettingsTest, TheHubBuildsTheWindowHiddenAndShowOpensTheMainRows) {
  QVManager& hub = StartHub();
  ASSERT_TRUE(hub.settingManager);
  EXPECT_TRUE(hub.i18nManager);
  EXPECT_TRUE(hub.fbManager);
  ASSERT_TRUE(hub.pushNotificationManager);
  EXPECT_EQ(hub.pushNotificationManager->GetStatus(), "");
  SettingsWindow& window = HubWindow();
  EXPECT_EQ(window.gameObject().name(), "SettingsWindow");
  EXPECT_FALSE(window.gameObject().activeSelf());
  EXPECT_FALSE(window.debugWindow->gameObject().activeSelf());

  // Leaves the window as if it had been closed on the language list, so the checks below prove
  // that Show resets it to the main rows.
  window.langsContent->SetActive(true);
  window.buttonsParent->SetActive(false);
  hub.settingManager->Show();
  EXPECT_TRUE(window.gameObject().activeSelf());
  EXPECT_TRUE(window.buttonsParent->activeSelf());
  EXPECT_FALSE(window.langsContent->activeSelf());
  Click(window.bCloseBlackBG);
  EXPECT_FALSE(window.gameObject().activeSelf());
}

// Each round builds a fresh window on a changed config, then checks three things in turn: which
// controls are active, which labels can be seen, and how the remaining rows are spaced.
TEST_F(SettingsTest, RowsFollowTheConfigAndAHiddenControlTakesItsLabelAndItsPlaceAlong) {
  StartHub();
  struct Case {
    bool effects, music, vibration;
    bool oneLanguage;  // only the English table loaded: no language button
  };
  // The one-language cases must stay last: the French table erased for them is not put back
  // between rounds.
  const Case cases[] = {
      {false, true, false, false}, {true, false, true, false}, {false, false, false, false},
      {true, true, false, false},  {true, true, false, true},  {false, false, true, true},
  };
  for (const Case c : cases) {
    SCOPED_TRACE(std::to_string(c.effects) + std::to_string(c.music) + std::to_string(c.vibration) +
                 std::to_string(c.oneLanguage));
    // Changed before NewWindow, since the rows are chosen while the window is built.
    QVConfig& config = Config();
    config.SoundEffect = c.effects;
    config.SoundMusic = c.music;
    config.Vibration = c.vibration;
    if (c.oneLanguage) QVManager::instance->i18nManager->i18NResourcesManager->i18ns.erase("FR");
    SettingsWindow& w = NewWindow();
    w.Show();
    // Gives the layout a frame to place the rows before their rectangles are measured.
    Frames(1);
    EXPECT_EQ(w.soundEffectsParent->activeSelf(), c.effects);
    EXPECT_EQ(w.soundMusicParent->activeSelf(), c.music);
    EXPECT_EQ(w.bVibration->gameObject().activeSelf(), c.vibration);
    EXPECT_EQ(w.bLang->gameObject().activeSelf(), !c.oneLanguage);
    EXPECT_TRUE(w.panelBts->activeSelf()) << "the sound switches keep their own flags set: the panel stays";
    // A label shows exactly while its control does: a hidden switch takes its label along.
    const std::pair<const char*, bool> labels[] = {
        {"SOUND", c.effects}, {"MUSIC", c.music}, {"VIBRATION", c.vibration}, {"LANGUAGE", !c.oneLanguage}};
    for (const auto& [label, shown] : labels) {
      // Inactive texts are searched as well, but only those whose parents are all active count. A
      // label left behind by its control gives 1 instead of 0, and a doubled one gives 2.
      int visible = 0;
      for (const platform::Text* t : w.panelBts->GetComponentsInChildren<platform::Text>(true))
        visible += t->text() == label && t->gameObject().activeInHierarchy();
      EXPECT_EQ(visible, shown ? 1 : 0) << label;
    }
    // The rows shown stand evenly spaced from the panel's top, and the panel ends as far below the last.
    std::vector<platform::Rect> rows;
    for (const auto& row : w.panelBts->children())
      if (row->activeSelf()) rows.push_back(row->GetComponent<platform::RectTransform>()->screenRect());
    const platform::Rect panel = w.panelBts->GetComponent<platform::RectTransform>()->screenRect();
    // The measurements below take the first and last row, so they need at least one.
    if (rows.empty()) continue;
    // Heights grow upwards, so a rectangle's top is y plus height. In a panel from 0 to 300 whose
    // first row ends at 280 the margin is 20, and the last row must then start at 20.
    const float top = panel.y + panel.height;
    const float margin = top - (rows.front().y + rows.front().height);
    EXPECT_NEAR(rows.back().y - panel.y, margin, 0.5f);
    // The gap between the first two rows is the measure for the later ones, so the loop begins
    // with the second gap and does nothing for fewer than three rows.
    for (size_t i = 1; i + 1 < rows.size(); ++i)
      EXPECT_NEAR(rows[i].y - (rows[i + 1].y + rows[i + 1].height), rows[0].y - (rows[1].y + rows[1].height), 0.5f)
          << "an empty band below row " << i;
  }
}

// Works the music pair in both directions, switch to slider and slider to switch, and checks at
// the end that the effects settings never moved.
TEST_F(SettingsTest, SwitchAndSliderDriveTheirOwnSettingOnly) {
  StartHub();
  QVConfig& config = Config();
  config.SoundEffect = false;
  config.SoundMusic = true;
  SoundManager& sound = *QVManager::instance->soundManager;
  SettingsWindow& w = NewWindow();
  // Noted before anything is touched, to compare with at the end.
  const float effectsVolume = sound.GetEffectsVolume();
  const bool effectsOn = sound.AreEffectsEnabled();

  // Switching off pulls the slider to 0 and the volume with it.
  w.bSoundMusic->SetIsOn(false);
  EXPECT_FALSE(sound.IsMusicEnabled());
  EXPECT_FLOAT_EQ(w.sSoundMusic->value(), 0.f);
  EXPECT_FLOAT_EQ(sound.GetMusicVolume(), 0.f);

  // Moving the slider up from 0 switches the music on and keeps the value the player chose.
  w.sSoundMusic->SetValue(3.f);
  EXPECT_TRUE(w.bSoundMusic->isOn());
  EXPECT_TRUE(sound.IsMusicEnabled());
  // Switching on by hand sets the slider to 10, as shown below. Here the slider itself caused the
  // switch to turn on, and that must not write 10 over the chosen 3.
  EXPECT_FLOAT_EQ(w.sSoundMusic->value(), 3.f);
  // The slider runs to 10 and the volume to 1, so 3 becomes 0.3.
  EXPECT_FLOAT_EQ(sound.GetMusicVolume(), 0.3f);

  w.sSoundMusic->SetValue(0.f);
  EXPECT_FALSE(w.bSoundMusic->isOn());
  EXPECT_FALSE(sound.IsMusicEnabled());
  w.bSoundMusic->SetIsOn(true);
  // The earlier 3 is not remembered: once the slider has gone down to 0, the switch brings it back
  // at full.
  EXPECT_FLOAT_EQ(w.sSoundMusic->value(), 10.f);
  EXPECT_FLOAT_EQ(sound.GetMusicVolume(), 1.f);

  EXPECT_FLOAT_EQ(sound.GetEffectsVolume(), effectsVolume);
  EXPECT_EQ(sound.AreEffectsEnabled(), effectsOn);
}

TEST_F(SettingsTest, TheWindowOpensOnTheStoredSoundAndVibration) {
  StartHub();
  QVConfig& config = Config();
  config.SoundEffect = true;
  config.Vibration = true;
  // Both values are stored before the window is built, because it takes its opening positions from
  // them; a volume of 0.4 puts the slider at 4.
  QVManager::instance->soundManager->SetEffectsVolume(0.4f);
  QVManager::instance->dataManager->SetVibration(false);
  SettingsWindow& w = NewWindow();
  EXPECT_FLOAT_EQ(w.sSoundEffect->value(), 4.f);
  EXPECT_TRUE(w.bSoundEffect->isOn());
  EXPECT_FALSE(w.bVibration->isOn());
  // The other direction: the switch writes its new state back to the stored setting.
  w.bVibration->SetIsOn(true);
  EXPECT_TRUE(QVManager::instance->dataManager->GetVibration());
}

TEST_F(SettingsTest, TheLanguageListHasOneChoicePerTableAndAChoiceSetsTheLanguage) {
  StartHub();
  SettingsWindow& w = HubWindow();
  // One selector for each of the two loaded tables, English and French.
  ASSERT_EQ(w.langSelectors.size(), 2u);
  EXPECT_EQ(w.langSelectors[0]->_lang, "EN");
  EXPECT_EQ(w.langSelectors[1]->_lang, "FR");
  EXPECT_EQ(w.langSelectors[1]->gameObject().parent(), w.langsContent.get());
  EXPECT_NE(w.langSelectors[1]->icon->sprite(), nullptr);

  w.Show();
  // The language button swaps the main rows for the list, and a choice swaps them back.
  Click(w.bLang);
  EXPECT_FALSE(w.buttonsParent->activeSelf());
  EXPECT_TRUE(w.langsContent->activeSelf());
  Click(w.langSelectors[1]->bLang);
  EXPECT_EQ(ADataManager::GetString("LANGUAGE"), "FR");
  // The button's picture changes to the chosen language at once, without building the window
  // again.
  EXPECT_EQ(w.iLang->sprite(), QVManager::instance->i18nManager->GetLangSprite("FR"));
  EXPECT_TRUE(w.buttonsParent->activeSelf());
  EXPECT_FALSE(w.langsContent->activeSelf());
  // The window's own labels follow the choice.
  EXPECT_EQ(w.gameObject().FindPath("Window/Header/Title")->GetComponent<platform::Text>()->text(), "RÉGLAGES");
}

TEST_F(SettingsTest, TheVersionLineCarriesTheAppAndToolkitVersionsAndTheSample) {
  // The static form is checked first, as it needs no hub; without a sample the brackets are left
  // out altogether.
  EXPECT_EQ(SettingsWindow::VersionLine("1.4", ""), "v1.4  sdk2.10.1");
  EXPECT_EQ(SettingsWindow::VersionLine("1.4", "1-fast"), "v1.4  sdk2.10.1 (1-fast)");
  // Set before StartHub, because the hub builds its window, version line included, while starting.
  platform::AppInfo::SetVersion("1.4");
  StartHub();
  EXPECT_EQ(HubWindow().tVersion->text(), "v1.4  sdk2.10.1");
}

// The second press has to follow quickly: 0.25 seconds is soon enough and 0.4 is too late. In a
// store install even the quick one opens nothing.
TEST_F(SettingsTest, ADoublePressOnTheVersionOpensTheDebugWindowOnlyInTestBuilds) {
  struct Case {
    platform::InstallMode mode;
    double gap;
    bool opens;
  };
  const Case cases[] = {
      {platform::InstallMode::DeveloperBuild, 0.25, true},
      {platform::InstallMode::DeveloperBuild, 0.4, false},
      {platform::InstallMode::Store, 0.25, false},
  };
  StartHub();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gap) + (c.mode == platform::InstallMode::Store ? " store" : " developer"));
    platform::AppInfo::SetInstallMode(c.mode);
    // Switched off so that the install mode alone decides whether the window may open.
    platform::AppInfo::SetDebugBuild(false);
    // A new window per case starts with its debug window closed and with no press from the case
    // before.
    SettingsWindow& w = NewWindow();
    w.Show();
    Click(w.bVersion);
    EXPECT_FALSE(w.debugWindow->gameObject().activeSelf()) << "a single press";
    Seconds(c.gap);
    Click(w.bVersion);
    EXPECT_EQ(w.debugWindow->gameObject().activeSelf(), c.opens);
  }
}

TEST_F(SettingsTest, TheSoundSwitchesShowTheirMuteMarkOnlyWhileOff) {
  StartHub();
  Config().SoundMusic = true;
  SettingsWindow& w = NewWindow();
  w.Show();
  Frames(1);
  // The switch is held as a plain toggle, so the cast both proves its real type and gives access
  // to the graphic that is drawn while the switch is off.
  auto* inverted = dynamic_cast<QVInvertedToggle*>(w.bSoundMusic.get());
  ASSERT_NE(inverted, nullptr);
  // Reads the colour actually drawn, and reads it afresh on each call, so one helper serves before
  // and after every change.
  const auto alpha = [&] { return inverted->graphic->rendererColor().a; };
  w.bSoundMusic->SetIsOn(true);
  EXPECT_FLOAT_EQ(alpha(), 0.f);
  w.bSoundMusic->SetIsOn(false);
  EXPECT_FLOAT_EQ(alpha(), 1.f);
  // Drawn the same way after the object comes back.
  w.gameObject().SetActive(false);
  // Hiding and showing the window must not fall back to the unmuted look: the switch is still off,
  // so the mark has to be visible again.
  w.Show();
  EXPECT_FLOAT_EQ(alpha(), 1.f);
}

TEST_F(SettingsTest, TheCanvasMatchesTheWidthUprightAndBlendsInLandscape) {
  StartHub();
  struct Case {
    int width, height;
    float match;
  };
  // A match of 0 scales by width alone. The square screen counts as upright; only one wider than
  // high gets the blend of 0.69.
  for (const Case c : {Case{1080, 1920, 0.f}, Case{1920, 1080, 0.69f}, Case{1000, 1000, 0.f}}) {
    platform::Screen::SetSize(c.width, c.height);
    // Built after the size is set, as the match is chosen when the window is made.
    SettingsWindow& w = NewWindow();
    EXPECT_FLOAT_EQ(w.gameObject().GetComponent<platform::CanvasScaler>()->matchWidthOrHeight, c.match)
        << c.width << "x" << c.height;
  }
  // The screen size is shared by all tests in the run, so it is put back for those that follow.
  platform::Screen::Reset();
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
