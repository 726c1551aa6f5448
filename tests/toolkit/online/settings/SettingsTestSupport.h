#pragma once
// The shipped hub template with its settings window; fresh windows can be built on a changed copy of the config.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Resources.h"
#include "tests/toolkit/online/HubTemplateTestSupport.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/SettingManager.h"
#include "toolkit/online/SettingsDebugWindow.h"
#include "toolkit/online/SettingsWindow.h"

namespace Qorvin::Tessarel::test {

class SettingsTest : public HubTemplateTest {
 protected:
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
