/*
 * Gathers the registrations the hub template depends on into one call. The platform's UI and audio
 * types go first, then the core, ads and analytics groups through their own functions, and last
 * the managers, windows and controls registered here directly.
 */
#include "toolkit/online/RegisterToolkitTypes.h"

#include "platform/audio/RegisterAudioTypes.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RegisterUiTypes.h"
#include "toolkit/core/RegisterToolkitCoreTypes.h"
#include "toolkit/online/FBManager.h"
#include "toolkit/online/RegisterToolkitAdsTypes.h"
#include "toolkit/online/RegisterToolkitAnalyticsTypes.h"
#include "toolkit/online/SettingManager.h"
#include "toolkit/online/SettingsDebugWindow.h"
#include "toolkit/online/SettingsWindow.h"

namespace Qorvin::Tessarel {

void RegisterToolkitTypes() {
  platform::RegisterUiTypes();
  platform::RegisterAudioTypes();
  RegisterToolkitCoreTypes();
  RegisterToolkitAdsTypes();
  RegisterToolkitAnalyticsTypes();
  using platform::ComponentRegistry;
  // The string is the name a template refers to the type by, so renaming a class must leave it
  // unchanged.
  ComponentRegistry::Register<FBManager>("FBManager");
  ComponentRegistry::Register<FirebaseManager>("FirebaseManager");
  ComponentRegistry::Register<SettingManager>("SettingManager");
  ComponentRegistry::Register<SettingsWindow>("SettingsWindow");
  ComponentRegistry::Register<SettingsDebugWindow>("SettingsDebugWindow");
  ComponentRegistry::Register<LangSelector>("LangSelector");
  ComponentRegistry::Register<QVInvertedToggle>("QVInvertedToggle");
}

}  // namespace Qorvin::Tessarel
