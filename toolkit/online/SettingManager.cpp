/*
 * Creates the run's settings window in Awake and keeps a reference to it for Show. The template is
 * chosen first, then copied under this object, checked for a SettingsWindow and initialised. When
 * a step fails, settingsWindow stays unset and Show does nothing.
 */
#include "toolkit/online/SettingManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "toolkit/core/AResourcesManager.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/SettingsWindow.h"

namespace Qorvin::Tessarel {

int SettingManager::ExecutionOrder() const { return ExecutionOrders::SettingManager; }

void SettingManager::Fields(platform::FieldVisitor& v) {
  v("defaultSettingsWindowTemplate", defaultSettingsWindowTemplate);
}

void SettingManager::Awake() {
  RegisterOnHub(this);
  const platform::GameObject* source = defaultSettingsWindowTemplate.get();
  if (const QVConfig* config = HubConfig(); config && config->overrideSettingsWindow) {
    // A replacement that cannot be loaded leaves source on the default template, so a wrong config
    // entry still yields a window.
    if (const platform::GameObject* replacement =
            AResourcesManager::Load<platform::GameObject>(config->newSettingsWindowTemplate))
      source = replacement;
  }
  if (!source) {
    platform::Log::Error("[Tessarel][CONFIG] SettingManager has no settings window template");
    return;
  }
  platform::GameObject* window = platform::Instantiate(*source, &transform());
  SettingsWindow* settings = window ? window->GetComponent<SettingsWindow>() : nullptr;
  if (!settings) {
    platform::Log::Error("[Tessarel][CONFIG] the settings window template has no SettingsWindow");
    return;
  }
  // Scripts and tests name the window by its class, not by the copy's name.
  window->SetName("SettingsWindow");
  // Set before Init, because SettingsDebugWindow::Current finds the debug window through this
  // reference.
  settingsWindow = settings;
  settings->Init();
}

void SettingManager::Show() {
  if (settingsWindow) settingsWindow->Show();
}

}  // namespace Qorvin::Tessarel
