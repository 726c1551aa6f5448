/*
 * Sets up the run's single hub, counts its launches and reports the start and end of each level.
 * Awake claims the instance and makes sure there is a config; Start then raises the launch count
 * and may arm a launch event. Level calls come in pairs guarded by _hasGameStarted, and pass on to
 * the analytics and data managers. Either manager may be absent, so each use tests for it first.
 */
#include "toolkit/core/QVManager.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/device/AppInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/HubLinks.h"
#include "toolkit/core/QVDataManager.h"

namespace Qorvin::Tessarel {
namespace {

// The event name in SendLaunchCountEvent spells out the same 20, so the two must change together.
constexpr int kLaunchCountEventAt = 20;

// The float as the double of its shortest decimal text, so 0.1f is written 0.1 and not 0.10000000149011612.
double ShortestDouble(float value) {
  // The shortest text of a float, such as -1.17549435e-38, is far below 32 characters, so the
  // conversion can't run out of room and the terminator fits.
  char text[32];
  // to_chars writes no terminating zero, but strtod needs one.
  const auto result = std::to_chars(text, text + sizeof(text), value);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

}  // namespace

// The hub keeps ownership, so the pointer is not to be held beyond the hub's life.
const QVConfig* QVManager::FindConfig() {
  const QVManager* hub = instance.get();
  return hub ? hub->qvConfig.get() : nullptr;
}

// Any one of the three signs is enough; the setting counts only when it is exactly "1".
bool QVManager::IsTestBuild() {
  const platform::InstallMode mode = platform::AppInfo::installMode();
  if (mode == platform::InstallMode::Editor || mode == platform::InstallMode::DeveloperBuild) return true;
  if (platform::Application::GetSetting("developer-build") == "1") return true;
  return platform::AppInfo::isDebugBuild();
}

int QVManager::GetPlayerLaunchCount() const { return dataManager ? dataManager->GetPlayerLaunchCount() : 0; }

// Start raises the count, so on a new install this is still false before Start has run.
bool QVManager::IsFirstTimeAppLaunched() const { return GetPlayerLaunchCount() == 1; }

int QVManager::ExecutionOrder() const { return ExecutionOrders::Hub; }

void QVManager::Fields(platform::FieldVisitor& v) { v("qvConfig", qvConfig); }

void QVManager::Awake() {
  if (instance && instance.get() != this) {
    // A second hub: it goes at once, before any manager beside it can register.
    platform::Engine::Current().DestroyImmediate(&gameObject());
    return;
  }
  instance = this;
  SetQvManager(this);
  platform::Engine::Current().DontDestroyOnLoad(gameObject());
  // Must come before the log switches are cleared, since that step writes through qvConfig.
  if (!qvConfig) {
    platform::Log::Error("[Tessarel][CONFIG] QVManager has no QVConfig; using the defaults");
    qvConfig = std::make_shared<QVConfig>();
  }
  if (!IsTestBuild()) {
    // Release builds never show the diagnostic logs, whatever the asset says.
    qvConfig->activeLogs = QVLogCategories::None;
    // Needed for the default config too, where this switch starts as true.
    qvConfig->ABDebugLog = false;
  }
  platform::Log::Info("[Tessarel] QVManager : Initialize !");
}

void QVManager::Start() {
  if (!dataManager) {
    platform::Log::Error("[Tessarel][CONFIG] QVManager has no QVDataManager; launches are not counted");
    return;
  }
  // Counting comes first: a stored 19 becomes 20, and the check arms the event in this same
  // launch.
  dataManager->IncrementPlayerLaunchCount();
  CheckMmpLaunchCountEvent();
}

void QVManager::CheckMmpLaunchCountEvent() {
  if (!dataManager || dataManager->GetPlayerLaunchCount() != kLaunchCountEventAt) return;
  // Attribution starts later, when the ad SDK is ready; the event waits for it.
  if (MmpLink* mmp = LinkOf<MmpLink>(mmpManager))
    mmp->OnMmpsInitEvent().AddListener(this, [this] { SendLaunchCountEvent(); });
}

// Looks the manager up again when the event fires, so one that is gone by then is skipped.
void QVManager::SendLaunchCountEvent() {
  if (MmpLink* mmp = LinkOf<MmpLink>(mmpManager)) mmp->SendEvent("20_game_launch");
}

// A second start before a finish is ignored: after OnGameStarted(3), OnGameStarted(4) leaves the
// level at 3 and the game count as it was.
void QVManager::OnGameStarted(int level) {
  if (_hasGameStarted) return;
  _hasGameStarted = true;
  if (AnalyticsLink* analytics = LinkOf<AnalyticsLink>(analyticsManager)) analytics->OnGameStarted(level);
  if (dataManager) dataManager->IncrementPlayerGameCount();
  _currentLevel = level;
}

void QVManager::OnGameFinished(bool levelComplete) { _OnGameFinished(levelComplete); }

// The writer runs only once the finish is accepted. A score that is not finite is written as null,
// as JSON has no such number.
void QVManager::OnGameFinished(bool levelComplete, float score) {
  _OnGameFinished(levelComplete, [score]() -> std::optional<std::string> {
    return nlohmann::json{{"score", ShortestDouble(score)}}.dump();
  });
}

// Without a writer, or when it returns nothing, analytics gets "{}"; a failed write costs the data
// but not the finish.
void QVManager::_OnGameFinished(bool levelComplete, const EndDataWriter& data) {
  if (!_hasGameStarted) return;
  std::string json = "{}";
  if (data) {
    if (auto written = data())
      json = std::move(*written);
    else
      platform::Log::Error("Could not generate Json from the data given at the end of level " +
                           std::to_string(_currentLevel));
  }
  // The level ends here whatever the data gave, so a second finish reports nothing.
  _hasGameStarted = false;
  if (AnalyticsLink* analytics = LinkOf<AnalyticsLink>(analyticsManager))
    analytics->OnGameFinished(levelComplete, json);
  // _currentLevel still holds the level just ended, so a win on level 5 can give
  // "5_level_reached".
  if (dataManager) dataManager->IncrementLevelPlayed(_currentLevel, levelComplete);
}

}  // namespace Qorvin::Tessarel
