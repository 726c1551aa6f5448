// The hub: its start-up, a second hub, release-build log switches, the launch count and the level bracket.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device/AppInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedAnalyticsSdk.h"
#include "tests/toolkit/core/OnlineStandIns.h"
#include "tests/toolkit/core/ToolkitTestSupport.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/SoundManager.h"
#include "toolkit/core/ToolkitJson.h"
#include "toolkit/core/VibrationManager.h"

namespace Qorvin::Tessarel {
namespace {

using platform::LogLevel;

class QVManagerTest : public test::ToolkitTest {
 protected:
  // Returns names alone, in the order they were recorded, so comparing with a whole vector also
  // catches an extra, missing or reordered event.
  std::vector<std::string> AnalyticsSdkEvents() {
    std::vector<std::string> names;
    for (const auto& e : platform::Sdk::SimulatedAnalytics()->events()) names.push_back(e.name);
    return names;
  }
};

// The "Initialize !" line serves as a counter: it must stand at 1 after boot and still at 1 after
// the hook has run again.
TEST_F(QVManagerTest, StartUpHookBringsInTheHubWithItsManagers) {
  engine->Boot();
  ASSERT_TRUE(QVManager::instance);
  QVManager& hub = *QVManager::instance;
  EXPECT_EQ(BaseManager::QVMANAGER.get(), &hub);
  EXPECT_EQ(log.Count("[Tessarel] QVManager : Initialize !"), 1);
  ASSERT_TRUE(hub.qvConfig);
  EXPECT_EQ(hub.qvConfig->gameQvId, "TESTGAME");
  EXPECT_EQ(hub.dataManager.get(), hub.GetComponent<QVDataManager>());
  EXPECT_EQ(hub.vibrationManager.get(), hub.GetComponent<VibrationManager>());
  EXPECT_EQ(hub.adsManager.life(), nullptr);  // not built here: empty until it registers
  EXPECT_FALSE(hub.mmpManager);

  // Kept across scenes, and a second run of the hook leaves the first hub alone.
  ASSERT_TRUE(engine->LoadSceneNow("NextScene"));
  // Shows that the new scene really loaded; without it, the hub's survival would prove nothing
  // about scene changes.
  EXPECT_TRUE(engine->FindRoot("SceneThing"));
  QVBootstrapper::ExecuteQVManager();
  // The frame gives a wrongly created second hub the chance to start and log before the checks.
  Frames(1);
  EXPECT_EQ(QVManager::instance.get(), &hub);
  EXPECT_EQ(log.Count("[Tessarel] QVManager : Initialize !"), 1);
}

// Walks one lookup through three states: no hub yet (null, no crash), manager present (the same
// pointer by each route), and manager destroyed (null again).
TEST_F(QVManagerTest, ManagersAreFoundByTypeOnlyWhileTheyExist) {
  EXPECT_EQ(QVManager::Find<QVDataManager>(), nullptr) << "no hub yet";
  EXPECT_EQ(QVManager::FindConfig(), nullptr);
  engine->Boot();
  QVManager& hub = *QVManager::instance;
  QVDataManager* data = hub.GetComponent<QVDataManager>();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(QVManager::Find<QVDataManager>(), data);
  EXPECT_EQ(QVManager::Find<VibrationManager>(), hub.GetComponent<VibrationManager>());
  EXPECT_EQ(QVManager::FindConfig(), hub.qvConfig.get());
  EXPECT_EQ(data->Sibling<SoundManager>(), hub.GetComponent<SoundManager>());
  EXPECT_EQ(data->HubConfig(), hub.qvConfig.get());
  // The extra parentheses are needed because the macro would otherwise take the comma between the
  // template arguments as a separator of its own.
  EXPECT_EQ((data->SiblingLink<MmpLink, MmpManager>()), nullptr) << "attribution is not on this hub";

  // These managers join a hub that is already running, so the two lookups below show that the
  // answer is not frozen at start-up.
  auto [mmp, analytics] = AddOnlineStandIns(hub);
  EXPECT_EQ((data->SiblingLink<MmpLink, MmpManager>()), mmp);
  EXPECT_EQ(QVManager::Find<AnalyticsManager>(), analytics);

  // A manager that is gone reads as absent, through every way in.
  engine->Destroy(hub.GetComponent<VibrationManager>());
  // The lookups are made one frame after `Destroy`, so the test makes no promise about a lookup
  // earlier in the same frame.
  Frames(1);
  EXPECT_EQ(QVManager::Find<VibrationManager>(), nullptr);
  EXPECT_EQ(data->Sibling<VibrationManager>(), nullptr);
  EXPECT_EQ(hub.Manager<VibrationManager>(), nullptr);
}

// The pointers the hub holds must be filled in whatever the order of the components in the
// template. What decides is `ExecutionOrder`, where the lower number comes first.
TEST_F(QVManagerTest, HubIsCreatedBeforeItsManagersWhateverTheirPlace) {
  engine->Instantiate(*platform::Resources::LoadTemplate("HubListedLast"));
  ASSERT_TRUE(QVManager::instance);
  QVManager& hub = *QVManager::instance;
  EXPECT_EQ(hub.dataManager.get(), hub.GetComponent<QVDataManager>());
  EXPECT_EQ(hub.vibrationManager.get(), hub.GetComponent<VibrationManager>());
  EXPECT_EQ(hub.soundManager.get(), hub.GetComponent<SoundManager>());
  // The data manager comes next: its first-launch time is there before any other manager's creation.
  EXPECT_LT(hub.dataManager->ExecutionOrder(), hub.soundManager->ExecutionOrder());
  // Together with the check above this gives hub < data manager < sound manager. Changing one of
  // these numbers can break the start-up order even if each manager still works alone.
  EXPECT_LT(hub.ExecutionOrder(), hub.dataManager->ExecutionOrder());
}

// Keeps the first hub's pointers from before the second instantiation, then checks that none was
// replaced. A late registration by the second set of managers would show up as a changed pointer.
TEST_F(QVManagerTest, SecondHubGoesAtOnceAndItsManagersNeverRegister) {
  QVManager& hub = StartHub();
  auto* firstData = hub.dataManager.get();
  auto* firstVibration = hub.vibrationManager.get();
  // No frame runs between this count and the next one, so an equal count means the second hub's
  // object left the roots during `Instantiate` itself.
  const size_t rootsBefore = engine->roots().size();

  engine->Instantiate(*platform::Resources::LoadTemplate("QVManager"));  // its result is gone already

  EXPECT_EQ(engine->roots().size(), rootsBefore);
  EXPECT_EQ(QVManager::instance.get(), &hub);
  EXPECT_EQ(BaseManager::QVMANAGER.get(), &hub);
  EXPECT_EQ(hub.dataManager.get(), firstData);
  EXPECT_EQ(hub.vibrationManager.get(), firstVibration);
  EXPECT_EQ(log.Count("[Tessarel] QVManager : Initialize !"), 1);
}

// Checks both the decision (`IsTestBuild`) and its effect on the loaded config, so the two cannot
// drift apart.
TEST_F(QVManagerTest, OnlyTestBuildsKeepTheDiagnosticSwitches) {
  struct Case {
    const char* what;
    platform::InstallMode mode;
    bool debugBuild;
    const char* developerSetting;
    bool keeps;
  };
  // The first row has nothing switched on. Each later row changes one input from it, which shows
  // that a single one is enough: the last row is a store install and not a debug build, yet the
  // setting "1" keeps the switches.
  const Case table[] = {
      {"store release", platform::InstallMode::Store, false, "", false},
      {"developer build", platform::InstallMode::DeveloperBuild, false, "", true},
      {"editor", platform::InstallMode::Editor, false, "", true},
      {"debug build", platform::InstallMode::Store, true, "", true},
      {"--developer-build", platform::InstallMode::Store, false, "1", true},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    // Each row needs an engine without a hub, since the switches are judged while the hub starts
    // and a second hub would be dropped.
    RestartEngine();
    platform::AppInfo::SetInstallMode(c.mode);
    platform::AppInfo::SetDebugBuild(c.debugBuild);
    platform::Application::SetSetting("developer-build", c.developerSetting);
    EXPECT_EQ(QVManager::IsTestBuild(), c.keeps);
    QVManager& hub = StartHub();
    // The same hub gives 7 in the rows that keep the switches and 0 in the other, so the 0 comes
    // from the kind of build and not from an empty config.
    EXPECT_EQ(static_cast<int>(hub.qvConfig->activeLogs), c.keeps ? 7 : 0);
    EXPECT_EQ(hub.qvConfig->ABDebugLog, c.keeps);
  }
  // The last row already leaves the install mode at store and the debug flag off, so the setting
  // is what remains to be put back.
  platform::Application::SetSetting("developer-build", "");
}

// Points the resources at a folder from which the hub cannot be loaded. The hook must then report
// an error and leave `instance` empty.
TEST_F(QVManagerTest, MissingHubTemplateIsLoggedAndTheRunGoesOn) {
  platform::Resources::SetRoot(platform::test::FixturesDir() + "/engine");
  QVBootstrapper::ExecuteQVManager();
  EXPECT_FALSE(QVManager::instance);
  bool logged = false;
  // Accumulates with `|=`, so one error line naming the template is enough, wherever it stands
  // among the others.
  for (const auto& line : log.texts(LogLevel::Error)) logged |= line.find("QVManager") != std::string::npos;
  EXPECT_TRUE(logged);
  // Running on without a hub is part of the check: code that took `instance` for granted in a
  // frame would fail here.
  Frames(3);
}

// Follows the count from 0 right after the hub starts to 1 after its first frame, and then across
// a trip to the background, where it must stay 1.
TEST_F(QVManagerTest, LaunchIsCountedOnceAtSceneStartNotOnReturnFromTheBackground) {
  QVManager& hub = StartHub();
  EXPECT_EQ(hub.GetPlayerLaunchCount(), 0);
  Frames(1);
  // Read by its stored key and not through the hub, so this also covers that the new count was
  // saved.
  EXPECT_EQ(ADataManager::GetInt("QV_PLAYER_LAUNCH_COUNT"), 1);
  EXPECT_TRUE(hub.IsFirstTimeAppLaunched());
  // The pair stands for leaving the app and coming back. The five frames after it would expose a
  // count that is repeated on resume or per frame.
  engine->Pause(true);
  engine->Pause(false);
  Frames(5);
  EXPECT_EQ(hub.GetPlayerLaunchCount(), 1);
  EXPECT_TRUE(hub.IsFirstTimeAppLaunched());
}

// The event depends on the count at the moment attribution starts, so the order of the first frame
// and `Init` matters as much as the number.
TEST_F(QVManagerTest, TwentiethLaunchSendsItsEventWhenAttributionStarts) {
  struct Case {
    int storedBefore;
    bool attributionStartedEarly;
    int expectedEvents;
  };
  // Stored 19 becomes 20 in the first frame, and `Init` then sends the event. Stored 20 gives 21
  // and stored 18 gives 19, so neither sends. In the last row `Init` runs while the count is still
  // 19, and the launch that follows does not make up for it.
  const Case table[] = {{19, false, 1}, {20, false, 0}, {18, false, 0}, {19, true, 0}};
  for (const Case& c : table) {
    SCOPED_TRACE("stored " + std::to_string(c.storedBefore) + (c.attributionStartedEarly ? ", started early" : ""));
    RestartEngine();
    // Drops whatever the previous row stored, so the count set on the next line is the row's sole
    // starting state.
    platform::PlayerPrefs::store().DeleteAll();
    ADataManager::SetInt("QV_PLAYER_LAUNCH_COUNT", c.storedBefore);
    QVManager& hub = StartHub();
    auto [mmp, analytics] = AddOnlineStandIns(hub);
    if (c.attributionStartedEarly) mmp->Init();
    Frames(1);
    EXPECT_EQ(hub.GetPlayerLaunchCount(), c.storedBefore + 1);
    if (!c.attributionStartedEarly) mmp->Init();  // attribution starts once per run
    EXPECT_EQ(static_cast<int>(mmp->events.size()), c.expectedEvents);
    if (c.expectedEvents) {
      EXPECT_EQ(mmp->events[0], "20_game_launch");
    }
  }
}

// A start opens the bracket and a finish closes it. A second start or a second finish must change
// nothing: no level, count or event.
TEST_F(QVManagerTest, LevelBracketIgnoresAStartInProgressAndAFinishWhileIdle) {
  QVManager& hub = StartHub();
  auto [mmp, analytics] = AddOnlineStandIns(hub);
  Frames(1);

  hub.OnGameFinished(true);  // nothing started
  EXPECT_TRUE(analytics->finishes.empty());
  EXPECT_TRUE(AnalyticsSdkEvents().empty());

  hub.OnGameStarted(3);
  // Dropped because level 3 is still open. The later checks for level 3 and for the single entry
  // in `starts` depend on this call having had no effect.
  hub.OnGameStarted(4);
  EXPECT_TRUE(hub.HasGameStarted());
  EXPECT_EQ(hub.currentLevel(), 3);
  hub.OnGameFinished(true);
  hub.OnGameFinished(true);

  EXPECT_FALSE(hub.HasGameStarted());
  // Finishing does not reset the level, so code that runs after the finish can still ask which
  // level it was.
  EXPECT_EQ(hub.currentLevel(), 3);
  // Two starts and two finishes make one game, because just one pair was accepted.
  EXPECT_EQ(ADataManager::GetInt("QV_PLAYER_GAME_COUNT"), 1);
  EXPECT_EQ(analytics->starts, std::vector<int>{3});
  ASSERT_EQ(analytics->finishes.size(), 1u);
  // A finish without data still hands over valid JSON, an empty object and not an empty string.
  EXPECT_EQ(analytics->finishes[0], std::make_pair(true, std::string("{}")));
  EXPECT_EQ(mmp->events, std::vector<std::string>{"3_level_reached"});
  // The level event goes two ways: to attribution under its plain name, and to the analytics SDK
  // with "qv_" in front. It comes before the finish event.
  EXPECT_EQ(AnalyticsSdkEvents(), (std::vector<std::string>{"qv_3_level_reached", "qv_level_finished"}));
  EXPECT_TRUE(ADataManager::GetBool("MMP_EVENT_3_level_reached"));

  // The next level: a loss, reported for the level it started with.
  hub.OnGameStarted(5);
  // A loss closes the bracket and counts as a game (the count goes from 1 to 2), but sends no
  // level event: attribution still holds the one entry from level 3.
  hub.OnGameFinished(false);
  EXPECT_EQ(analytics->finishes.back(), std::make_pair(false, std::string("{}")));
  EXPECT_EQ(mmp->events.size(), 1u);
  EXPECT_EQ(ADataManager::GetInt("QV_PLAYER_GAME_COUNT"), 2);
}

struct BadText {
  std::string text;
};
// This conversion itself succeeds, since a JSON value can hold any bytes. The failure comes later,
// when the value is written out as text.
void to_json(nlohmann::json& j, const BadText& b) { j = nlohmann::json{{"name", b.text}}; }

struct Result {
  int stars;
  std::string grade;
};
// The library keeps object keys sorted, so "grade" comes before "stars" in the text although it is
// listed second here.
void to_json(nlohmann::json& j, const Result& r) { j = nlohmann::json{{"stars", r.stars}, {"grade", r.grade}}; }

// Covers the two ways to give end data, a number and an object of the caller's own type, and then
// data that cannot be written.
TEST_F(QVManagerTest, EndDataReachesAnalyticsAsJsonText) {
  QVManager& hub = StartHub();
  auto [mmp, analytics] = AddOnlineStandIns(hub);
  Frames(1);
  struct Case {
    std::function<void()> finish;
    std::string json;
  };
  // The numbers pin the formatting. 0.1f must come out as 0.1 and not as the longer
  // 0.10000000149011612 it becomes when widened to double, and the integer 7 must come out as 7.0,
  // so a score is a decimal in each row.
  const Case table[] = {
      {[&] { hub.OnGameFinished(true, 12.5); }, R"({"score":12.5})"},
      {[&] { hub.OnGameFinished(false, 0.1f); }, R"({"score":0.1})"},
      {[&] { hub.OnGameFinished(true, 7); }, R"({"score":7.0})"},
      {[&] {
         hub.OnGameFinishedWithData(true, Result{3, "A"});
       },
       R"({"grade":"A","stars":3})"},
  };
  for (const Case& c : table) {
    // Each row needs its own start. A finish while idle is dropped, and `back()` would then return
    // the previous row's entry.
    hub.OnGameStarted(2);
    c.finish();
    EXPECT_EQ(analytics->finishes.back().second, c.json);
  }
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());

  hub.OnGameStarted(7);
  // Bad data costs no more than the data: the finish still reaches analytics, with "{}" in its
  // place, and the bracket closes so that the next level can start.
  hub.OnGameFinishedWithData(true, BadText{"\xff\xfe"});  // not UTF-8: the writer refuses it
  EXPECT_EQ(analytics->finishes.back(), std::make_pair(true, std::string("{}")));
  EXPECT_TRUE(log.Contains("Could not generate Json from the data given at the end of level 7"));
  EXPECT_FALSE(hub.HasGameStarted());
}

// Destroys one object while the engine runs and leaves the other to the shutdown. The destroy step
// must run for the first and be skipped for the second.
TEST_F(QVManagerTest, QuittingSkipsTheDestroyStep) {
  // The counter belongs to the test and not to the component, so it can still be read after the
  // component is gone. It must be set before the object is destroyed.
  struct Probe : BaseManager {
    void OnDestroyNotQuitting() override { ++*count; }
    int* count = nullptr;
  };
  int destroyedWhileRunning = 0, destroyedWhileQuitting = 0;
  auto& a = platform::GameObject::Create("a");
  a.AddComponent<Probe>()->count = &destroyedWhileRunning;
  auto& b = platform::GameObject::Create("b");
  b.AddComponent<Probe>()->count = &destroyedWhileQuitting;
  platform::Destroy(&a);
  // Runs before `Quit`, so that the destruction of "a" is dealt with while the engine is still
  // running.
  Frames(1);
  engine->Quit();
  EXPECT_EQ(destroyedWhileRunning, 1);
  EXPECT_EQ(destroyedWhileQuitting, 0);
}

// Pins the values a config has before a file is loaded into it. A config file that leaves a field
// out would depend on them.
TEST_F(QVManagerTest, ConfigWarningAndDeviceKey) {
  QVConfig::LogWarning("[Ads] not init");
  // The prefix is joined to the message without a space, so the message brings its own bracketed
  // tag.
  EXPECT_EQ(log.texts(LogLevel::Warning), std::vector<std::string>{"[Tessarel][CONFIG][Ads] not init"});
  EXPECT_EQ(QVConfig::deviceKey().size(), 32u);
  const QVConfig defaults;
  EXPECT_EQ(defaults.InterstitialInterval, 20.0f);
  EXPECT_EQ(defaults.firstInterstitialDelay, 300.0f);
  EXPECT_TRUE(defaults.PauseGameDuringAd && defaults.ABDebugLog && defaults.UseBanners && defaults.MmpTenjin);
  EXPECT_FALSE(defaults.Vibration || defaults.SoundEffect || defaults.SoundMusic);
  EXPECT_EQ(defaults.ABVersion, 1);
  EXPECT_EQ(std::string(QVConfig::VERSION), "2.10.1");
}

// Reads the resources that ship with the game and not the test fixtures, so an editing slip in
// those files fails here.
TEST_F(QVManagerTest, ShippedHubTemplateAndConfig) {
  platform::Resources::SetRoot(platform::test::ResourcesDir());
  const auto config = platform::Resources::Load<QVConfig>("Settings/QVConfig");
  ASSERT_TRUE(config);
  EXPECT_FALSE(config->gameQvId.empty());
  EXPECT_TRUE(config->Vibration);
  EXPECT_FALSE(config->AndroidInterstitial.empty());
  EXPECT_FALSE(config->AndroidRewarded.empty());
  EXPECT_FALSE(config->AndroidBanner.empty());
  // `rfind` with position 0 can match at the start alone, which makes this a prefix test.
  EXPECT_EQ(config->gamesApiOrigin.rfind("https://", 0), 0u);
  EXPECT_EQ(config->activeLogs, QVLogCategories::None);
  EXPECT_EQ(config->InterstitialInterval, 20.0f);
  EXPECT_EQ(config->firstInterstitialDelay, 300.0f);
  EXPECT_TRUE(config->PauseGameDuringAd && config->MmpTenjin && config->UseBanners);

  std::ifstream file(platform::test::ResourcesDir() + "/QVManager.template.json");
  // The last argument turns parse exceptions off. A missing or malformed file gives a discarded
  // value, which the object check below turns into a plain failure.
  const nlohmann::json hubTemplate = nlohmann::json::parse(file, nullptr, false);
  ASSERT_TRUE(hubTemplate.is_object());
  const auto& components = hubTemplate.at("components");
  // The hub must be the first component here, while the managers searched for below may stand
  // anywhere in the list.
  EXPECT_EQ(components.at(0).at("type"), "QVManager");
  EXPECT_EQ(components.at(0).at("qvConfig"), "Settings/QVConfig");
  std::vector<std::string> types;
  for (const auto& c : components) types.push_back(c.at("type"));
  for (const char* manager : {"QVDataManager", "SoundManager", "VibrationManager"})
    EXPECT_NE(std::find(types.begin(), types.end(), manager), types.end()) << manager;
}

}  // namespace
}  // namespace Qorvin::Tessarel
