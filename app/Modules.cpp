#include "app/Modules.h"

#include "app/HeadlessRunner.h"
#include "app/ScriptedInput.h"
#include "app/WindowRunner.h"
#include "game/RegisterGameTypes.h"
#include "platform/animation/RegisterAnimationTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/camera/RegisterCameraTypes.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/Log.h"
#include "platform/fx/RegisterFxTypes.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/Sdk.h"
#include "platform/spline/RegisterSplineTypes.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/UiInput.h"
#include "toolkit/online/RegisterToolkitTypes.h"

namespace qorvin_app {

bool ConfigureModules(const Options& options, std::string& error) {
  platform::AdNetworkSettings ads;
  if (!options.ads.empty() && !platform::AdNetworkSettings::Parse(options.ads, ads, error)) return false;
  platform::Sdk::SetDefaultAdNetwork(ads);
  platform::AppInfo::SetDeveloperBuild(options.developerBuild);
  return true;
}

void RegisterModules() {
  platform::RegisterUiTypes();
  platform::RegisterAudioTypes();
  platform::RegisterAnimationTypes();
  platform::RegisterSplineTypes();
  platform::RegisterFxTypes();
  platform::RegisterPhysicsTypes();
  platform::RegisterCameraTypes();
  RegisterWindowTypes();
  Qorvin::Tessarel::RegisterToolkitTypes();
  Qorvin::RegisterGameTypes();

  ConnectScriptedInput();
}

void ShutdownModules() {}

std::string ModulesHelpText() { return platform::AdNetworkSettings::HelpText(); }

}  // namespace qorvin_app
