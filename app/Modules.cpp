#include "app/Modules.h"

#include "platform/device/AppInfo.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/Sdk.h"

namespace qorvin_app {

bool ConfigureModules(const Options& options, std::string& error) {
  platform::AdNetworkSettings ads;
  if (!options.ads.empty() && !platform::AdNetworkSettings::Parse(options.ads, ads, error)) return false;
  platform::Sdk::SetDefaultAdNetwork(ads);
  platform::AppInfo::SetDeveloperBuild(options.developerBuild);
  return true;
}

void RegisterModules() {}

void ShutdownModules() {}

std::string ModulesHelpText() { return platform::AdNetworkSettings::HelpText(); }

}  // namespace qorvin_app
