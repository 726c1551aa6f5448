#pragma once
// Builds the settings window (the config's replacement template, or the default one) hidden under the hub at
// start-up, and shows it on request:
//   if (auto* settings = QVManager::Find<SettingManager>()) settings->Show();

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "toolkit/core/BaseManager.h"

namespace Qorvin::Tessarel {

class SettingsWindow;

class SettingManager : public BaseManager {
 public:
  platform::Ref<platform::GameObject> defaultSettingsWindowTemplate;
  platform::Ref<SettingsWindow> settingsWindow;

  void Show();

  int ExecutionOrder() const override;
  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace Qorvin::Tessarel
