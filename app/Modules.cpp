#include "app/Modules.h"

#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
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

  InputBridge& input = Input();
  input.tap = [](const std::string& name) { return platform::UiInput::TapNamed(name); };
  input.joystick = [](float h, float v) {
    if (!platform::UiInput::SetJoystick(h, v)) platform::Log::Warning("script: no active joystick to hold");
  };
  input.release = [] { platform::UiInput::ReleaseJoystick(); };
}

void ShutdownModules() {}

std::string ModulesHelpText() { return platform::AdNetworkSettings::HelpText(); }

}  // namespace qorvin_app
