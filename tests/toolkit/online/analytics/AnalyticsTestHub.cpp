/*
 * Builds a working hub from a JSON template for each test and steps it frame by frame. The
 * constructor clears the process-wide settings, registers the component types and points storage
 * at a temporary folder. BuildHub then creates the hub inactive, gives it a config and wakes it,
 * and the frame helpers drive it from there. The accessors reach the managers through the hub and
 * give null until BuildHub has run.
 */
#include "tests/toolkit/online/analytics/AnalyticsTestHub.h"

#include <chrono>

#include "platform/device/AdvertisingId.h"
#include "platform/device/AppInfo.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/EventJournal.h"
#include "platform/device/UtcClock.h"
#include "platform/device/Uuid.h"
#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/store/PlayerPrefs.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/online/ABTestingManager.h"
#include "toolkit/online/AnalyticsManager.h"
#include "toolkit/online/MmpManager.h"
#include "toolkit/online/RegisterToolkitTypes.h"
#include "toolkit/online/RequestManager.h"
#include "toolkit/online/TenjinManager.h"

namespace Qorvin::Tessarel::test {
namespace {

using namespace std::chrono_literals;

// The attribution manager waits inactive until attribution starts, as on the shipped hub.
constexpr const char* kHubTemplate = R"({
  "name": "QVManager", "active": false,
  "components": [
    {"type": "QVManager"}, {"type": "QVDataManager"}, {"type": "RequestManager"}, {"type": "ABTestingManager"},
    {"type": "MmpManager", "tenjinManager": "Tenjin"}, {"type": "AnalyticsManager"}
  ],
  "children": [{"name": "Tenjin", "active": false,
                "components": [{"type": "TenjinManager", "API_KEY": "K3O0DPFMN2HSKEPTWPSMJQWBTBCGGI00"}]}]
})";

// These settings are static and outlive a test, so they are cleared before and after each one.
// Clearing the main thread's queue also drops callbacks that an earlier test left waiting.
void ResetStatics() {
  platform::PlayerPrefs::SetStore(nullptr);
  platform::Application::SetSetting("api-base", "");
  platform::AppInfo::ResetOverrides();
  platform::DeviceInfo::ResetOverrides();
  platform::UtcClock::UseSystem();
  platform::Uuid::SetGenerator(nullptr);
  platform::AdvertisingId::ResetAnswer();
  platform::MainThread::Clear();
  ABTestingManager::SetRandomSource(nullptr);
}

}  // namespace

HubTest::HubTest() {
  // The types must be registered before BuildHub reads the template, which names its components by
  // text.
  RegisterToolkitTypes();
  ResetStatics();
  platform::Application::SetPersistentDataPath(dataDir.str());
  platform::EventJournal::SetEcho(false);
  // A test build keeps the diagnostic logs the config asks for.
  platform::AppInfo::SetInstallMode(platform::InstallMode::DeveloperBuild);
}

HubTest::~HubTest() {
  // The engine goes first, so that its objects are destroyed while the settings of this test still
  // stand.
  engine.reset();
  ResetStatics();
}

QVManager& HubTest::BuildHub(const std::function<void(QVConfig&)>& configure, bool withAds) {
  std::string text = kHubTemplate;
  // 28 is the length of the matched template entry, quotes and braces included. If that entry
  // changes in the template, both the search text and this length must follow.
  if (withAds)
    text.replace(text.find(R"({"type": "AnalyticsManager"})"), 28,
                 R"({"type": "AnalyticsManager"}, {"type": "AdsManager"})");
  platform::GameObject* root = engine->InstantiateJson(text, "QVManager");
  auto* hub = root->GetComponent<QVManager>();
  auto config = std::make_shared<QVConfig>();
  // Nothing listens here: a report that is not aimed elsewhere fails quietly.
  config->gamesApiOrigin = "http://127.0.0.1:" + std::to_string(RefusedPort());
  // Runs after the default origin is set, so a test can aim the reports at its own server.
  if (configure) configure(*config);
  hub->qvConfig = config;
  // Waking comes last, so the managers find the finished config when they wake.
  root->SetActive(true);
  _hub = hub;
  return *hub;
}

void HubTest::Frame() {
  engine->Step(1.0 / 60.0);
  std::this_thread::sleep_for(1ms);
}

bool HubTest::FramesUntil(const std::function<bool()>& done) {
  // The condition is checked before each frame, so one that already holds costs no frame. The
  // check after the loop covers the last frame.
  for (int i = 0; i < 2500; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

AnalyticsManager* HubTest::analytics() const { return _hub ? _hub->analyticsManager.get() : nullptr; }
RequestManager* HubTest::requests() const { return _hub ? _hub->requestManager.get() : nullptr; }
ABTestingManager* HubTest::abTesting() const { return _hub ? _hub->abTestingManager.get() : nullptr; }
MmpManager* HubTest::mmp() const { return _hub ? _hub->mmpManager.get() : nullptr; }
TenjinManager* HubTest::tenjin() const { return mmp() ? mmp()->tenjinManager.get() : nullptr; }
QVDataManager* HubTest::data() const { return _hub ? _hub->dataManager.get() : nullptr; }

}  // namespace Qorvin::Tessarel::test
