#pragma once
// Settings of the simulated ad network behind the stand-in SDKs, as given by --ads:
//   --ads fill=0.8,latency=1.5,length=5,reward=yes,revenue=0.002,network=Simulated,country=US
// Times are seconds of real time (ads still run while game time is frozen).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdk/MediationSdk.h"

namespace platform {

struct AdNetworkSettings {
  double fillRate = 1.0;                  // fill: share of loads (and bids) that get an ad, 0..1
  double loadLatency = 0.5;               // latency: seconds from a load (or bid) to its answer
  double adLength = 5.0;                  // length: seconds a full-screen ad lasts
  double dropRate = 0.0;                  // drop: share of full-screen shows swallowed without any answer, 0..1
  bool grantReward = true;                // reward: whether a rewarded ad watched to its end grants the reward
  double revenue = 0.002;                 // revenue: USD paid per impression
  std::string networkName = "Simulated";  // network: the ad network named in ad information
  std::string countryCode = "US";         // country: two letters, in the SDK configuration
  ConsentFlowUserGeography geography = ConsentFlowUserGeography::Other;  // geo: gdpr, other or unknown
  double bannerRefresh = 30.0;                                           // refresh: seconds between banner reloads
  uint32_t seed = 1;                                                     // seed: the network's own random draws
  // Not a command-line setting: headless runs close an ad by itself after its length; the window front end
  // clears this so the ad waits for its close button.
  bool autoClose = true;

  // Reads "key=value,key=value" over the values already in settings. On a malformed text, returns false,
  // leaves settings unchanged and says why in error.
  static bool Parse(std::string_view text, AdNetworkSettings& settings, std::string& error);
  // The --ads paragraph of --help.
  static std::string HelpText();
  // The settings in the --ads form.
  std::string ToText() const;
};

}  // namespace platform
