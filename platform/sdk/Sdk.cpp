#include "platform/sdk/Sdk.h"

#include <mutex>

#include "platform/device/CallbackQueue.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/SimulatedAnalyticsSdk.h"
#include "platform/sdk/SimulatedAttributionSdk.h"
#include "platform/sdk/SimulatedMediationSdk.h"
#include "platform/sdk/SimulatedPreBidSdk.h"
#include "platform/sdk/SimulatedSocialSdk.h"

namespace platform {
namespace {

std::mutex gDefaultsMutex;
AdNetworkSettings gDefaults;

// One engine's SDKs. Mediation is declared first so it goes last: the attribution SDK listens to it.
struct SdkSet {
  std::unique_ptr<MediationSdk> mediation;
  std::unique_ptr<PreBidSdk> preBid;
  std::unique_ptr<AttributionSdk> attribution;
  std::unique_ptr<AnalyticsSdk> analytics;
  std::unique_ptr<SocialSdk> social;
  bool made = false;

  // The resets run in reverse declaration order, as member destruction would. Attribution has to
  // go before mediation, because the lambda it was given dereferences the mediation pointer.
  ~SdkSet() {
    // Threads of the attribution and analytics stand-ins end before anything else goes.
    social.reset();
    analytics.reset();
    attribution.reset();
    preBid.reset();
    mediation.reset();
  }
};

SdkSet& Set() {
  Engine& engine = Engine::Current();
  SdkSet& set = engine.Service<SdkSet>();
  if (!set.made) {
    // Raised before anything is built: a constructor that came back into Set() would get this
    // half-filled set, with later pointers still null, and not start a second build.
    set.made = true;
    CallbackQueue& queue = CallbackQueue::Of(engine);
    // One copy serves both ad SDKs, so they agree even if another thread changes the defaults
    // meanwhile.
    const AdNetworkSettings settings = Sdk::defaultAdNetwork();
    set.mediation = std::make_unique<SimulatedMediationSdk>(queue, settings);
    set.preBid = std::make_unique<SimulatedPreBidSdk>(queue, settings);
    // The lambda keeps the set's address and looks mediation up at each call, so after a Replace
    // it yields the new implementation.
    SdkSet* self = &set;
    set.attribution =
        std::make_unique<SimulatedAttributionSdk>(queue, [self]() -> MediationSdk& { return *self->mediation; });
    set.analytics = std::make_unique<SimulatedAnalyticsSdk>(queue);
    set.social = std::make_unique<SimulatedSocialSdk>(queue);
  }
  return set;
}

}  // namespace

MediationSdk& Sdk::Mediation() { return *Set().mediation; }
PreBidSdk& Sdk::PreBid() { return *Set().preBid; }
AttributionSdk& Sdk::Attribution() { return *Set().attribution; }
AnalyticsSdk& Sdk::Analytics() { return *Set().analytics; }
SocialSdk& Sdk::Social() { return *Set().social; }

// The cast tests what is in place now, so a replacement that is itself a SimulatedMediationSdk is
// still returned.
SimulatedMediationSdk* Sdk::SimulatedMediation() { return dynamic_cast<SimulatedMediationSdk*>(Set().mediation.get()); }
SimulatedPreBidSdk* Sdk::SimulatedPreBid() { return dynamic_cast<SimulatedPreBidSdk*>(Set().preBid.get()); }
SimulatedAttributionSdk* Sdk::SimulatedAttribution() {
  return dynamic_cast<SimulatedAttributionSdk*>(Set().attribution.get());
}
SimulatedAnalyticsSdk* Sdk::SimulatedAnalytics() { return dynamic_cast<SimulatedAnalyticsSdk*>(Set().analytics.get()); }
SimulatedSocialSdk* Sdk::SimulatedSocial() { return dynamic_cast<SimulatedSocialSdk*>(Set().social.get()); }

void Sdk::Replace(std::unique_ptr<MediationSdk> sdk) {
  if (sdk) Set().mediation = std::move(sdk);
}
void Sdk::Replace(std::unique_ptr<PreBidSdk> sdk) {
  if (sdk) Set().preBid = std::move(sdk);
}
void Sdk::Replace(std::unique_ptr<AttributionSdk> sdk) {
  if (sdk) Set().attribution = std::move(sdk);
}
void Sdk::Replace(std::unique_ptr<AnalyticsSdk> sdk) {
  if (sdk) Set().analytics = std::move(sdk);
}
void Sdk::Replace(std::unique_ptr<SocialSdk> sdk) {
  if (sdk) Set().social = std::move(sdk);
}

void Sdk::SetDefaultAdNetwork(AdNetworkSettings settings) {
  std::lock_guard lock(gDefaultsMutex);
  gDefaults = std::move(settings);
}

// Returns a copy, since a reference would be read after the lock is released.
AdNetworkSettings Sdk::defaultAdNetwork() {
  std::lock_guard lock(gDefaultsMutex);
  return gDefaults;
}

}  // namespace platform
