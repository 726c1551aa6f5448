#pragma once
// Where the toolkit finds the SDKs: one set per engine, made on first use. Each accessor gives the
// interface; the Simulated* accessors give the in-game stand-in for scripting (tests) and for the window
// front end's ad overlay, or null when a test replaced that SDK. Frame thread only (hand a reference to
// code that runs on other threads).
//
//   auto& ads = platform::Sdk::Mediation();
//   ads.onSdkInitialized.AddListener(this, [this](const SdkConfiguration& c) { ... });
//   ads.InitializeSdk();

#include <memory>

#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/PreBidSdk.h"
#include "platform/sdk/SocialSdk.h"

namespace platform {

class Engine;
class SimulatedMediationSdk;
class SimulatedPreBidSdk;
class SimulatedAttributionSdk;
class SimulatedAnalyticsSdk;
class SimulatedSocialSdk;

class Sdk {
 public:
  static MediationSdk& Mediation();
  static PreBidSdk& PreBid();
  static AttributionSdk& Attribution();
  static AnalyticsSdk& Analytics();
  static SocialSdk& Social();

  static SimulatedMediationSdk* SimulatedMediation();
  static SimulatedPreBidSdk* SimulatedPreBid();
  static SimulatedAttributionSdk* SimulatedAttribution();
  static SimulatedAnalyticsSdk* SimulatedAnalytics();
  static SimulatedSocialSdk* SimulatedSocial();

  // Puts another implementation in place for the current engine (tests).
  static void Replace(std::unique_ptr<MediationSdk> sdk);
  static void Replace(std::unique_ptr<PreBidSdk> sdk);
  static void Replace(std::unique_ptr<AttributionSdk> sdk);
  static void Replace(std::unique_ptr<AnalyticsSdk> sdk);
  static void Replace(std::unique_ptr<SocialSdk> sdk);

  // The ad network settings of SDK sets made from now on (the app's --ads).
  static void SetDefaultAdNetwork(AdNetworkSettings settings);
  static AdNetworkSettings defaultAdNetwork();
};

}  // namespace platform
