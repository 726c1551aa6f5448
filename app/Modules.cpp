/*
 * Turns parsed options into process-wide SDK and app settings, and makes the registration calls
 * for types and scripted input.
 */
#include "app/Modules.h"

#include "app/HeadlessRunner.h"
#include "app/ModuleTypes.h"
#include "app/ScriptedInput.h"
#include "app/WindowRunner.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/UiInput.h"

namespace qorvin_app {

bool ConfigureModules(const Options& options, std::string& error) {
  platform::AdNetworkSettings ads;
  // An empty --ads skips parsing, so default-constructed settings get installed; a value that
  // fails to parse returns before either setter runs.
  if (!options.ads.empty() && !platform::AdNetworkSettings::Parse(options.ads, ads, error)) return false;
  platform::Sdk::SetDefaultAdNetwork(ads);
  platform::AppInfo::SetDeveloperBuild(options.developerBuild);
  return true;
}

void RegisterModules() {
  RegisterModuleTypes();
  RegisterWindowTypes();

  ConnectScriptedInput();
}

void ShutdownModules() {}

std::string ModulesHelpText() { return platform::AdNetworkSettings::HelpText(); }

}  // namespace qorvin_app
