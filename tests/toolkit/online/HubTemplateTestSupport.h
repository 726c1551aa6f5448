#pragma once
// The shipped hub template on a stepping engine as a test build: the real resources, no store until the hub
// opens one in the test's data folder, and the simulated ad network at its defaults.

#include <gtest/gtest.h>

#include "platform/device/AppInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Sdk.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestSupport.h"
#include "toolkit/core/QVBootstrapper.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/RegisterToolkitTypes.h"

namespace Qorvin::Tessarel::test {

class HubTemplateTest : public platform::test::EngineTest {
 protected:
  HubTemplateTest() {
    platform::PlayerPrefs::SetStore(nullptr);
    platform::AppInfo::ResetOverrides();
    platform::AppInfo::SetInstallMode(platform::InstallMode::DeveloperBuild);
    platform::Sdk::SetDefaultAdNetwork(platform::AdNetworkSettings{});
    RegisterToolkitTypes();
    platform::Resources::SetRoot(platform::test::ResourcesDir());
  }
  ~HubTemplateTest() override {
    engine.reset();
    platform::Time::SetTimeScale(1.0f);
    platform::AppInfo::ResetOverrides();
    platform::Application::SetPersistentDataPath("");
  }

  // The hub from the resource "QVManager", as the start-up hook makes it.
  QVManager& StartHub() {
    QVBootstrapper::ExecuteQVManager();
    EXPECT_TRUE(QVManager::instance) << "no hub";
    return *QVManager::instance;
  }
};

}  // namespace Qorvin::Tessarel::test
