#pragma once
// The shipped hub template (with its settings window) on a stepping engine, a fresh in-memory store and a
// test build; fresh windows can be built on a changed copy of the config.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/device/AppInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Sdk.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestSupport.h"
#include "toolkit/core/QVBootstrapper.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/RegisterToolkitTypes.h"
#include "toolkit/online/SettingManager.h"
#include "toolkit/online/SettingsDebugWindow.h"
#include "toolkit/online/SettingsWindow.h"

namespace Qorvin::Tessarel::test {

class SettingsTest : public platform::test::EngineTest {
 protected:
  SettingsTest() {
    platform::Application::SetPersistentDataPath(dataDir.str());
    platform::PlayerPrefs::SetStore(nullptr);
    platform::AppInfo::ResetOverrides();
    platform::AppInfo::SetInstallMode(platform::InstallMode::DeveloperBuild);
    platform::Sdk::SetDefaultAdNetwork(platform::AdNetworkSettings{});
    RegisterToolkitTypes();
    platform::Resources::SetRoot(platform::test::ResourcesDir());
  }
  ~SettingsTest() override {
    engine.reset();
    platform::Time::SetTimeScale(1.0f);
    platform::AppInfo::ResetOverrides();
    platform::Application::SetPersistentDataPath("");
  }

  QVManager& StartHub() {
    QVBootstrapper::ExecuteQVManager();
    EXPECT_TRUE(QVManager::instance) << "no hub";
    return *QVManager::instance;
  }
  // The hub's own copy of the config, to change before building a window.
  QVConfig& Config() {
    QVManager& hub = *QVManager::instance;
    hub.qvConfig = std::make_shared<QVConfig>(*hub.qvConfig);
    return *hub.qvConfig;
  }
  SettingsWindow& HubWindow() { return *QVManager::instance->settingManager->settingsWindow; }
  // A window built from the shipped template on the current config, as the settings manager builds it.
  SettingsWindow& NewWindow() {
    platform::GameObject* o = platform::Instantiate(*platform::Resources::LoadTemplate("Tessarel/SettingsWindow"));
    auto* w = o->GetComponent<SettingsWindow>();
    w->Init();
    return *w;
  }
  static void Click(const platform::Ref<platform::Button>& b) {
    ASSERT_TRUE(b);
    b->onClick.Invoke();
  }
};

}  // namespace Qorvin::Tessarel::test
