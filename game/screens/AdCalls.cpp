/*
 * Forwards ad and analytics calls to the hub's managers. The hub is looked up anew on each call
 * and no pointer is kept, so callers need not care when it appears or goes away.
 */
#include "game/screens/AdCalls.h"

#include "game/base/QVBehaviour.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/AdsManager.h"
#include "toolkit/online/AnalyticsManager.h"

namespace Qorvin::AdCalls {

namespace {
Tessarel::AdsManager* Ads() {
  Tessarel::QVManager* hub = QVBehaviour::qvManager();
  return hub ? hub->adsManager.get() : nullptr;
}
}  // namespace

void ShowInterstitial(std::function<void()> callback) {
  if (Tessarel::AdsManager* ads = Ads()) {
    ads->ShowInterstitial(std::move(callback), -1.f, false);
    // The callback has been moved from by now, so control must not reach the direct call below.
    return;
  }
  // Calling an empty std::function throws, hence the test.
  if (callback) callback();
}

void ShowRewarded(std::function<void(bool)> callback) {
  if (Tessarel::AdsManager* ads = Ads()) {
    ads->ShowRewarded(std::move(callback));
    return;
  }
  if (callback) callback(false);
}

bool IsRewardedAdReady() {
  Tessarel::AdsManager* ads = Ads();
  return ads && ads->IsRewardedAdReady();
}

void AddCustomEvent(int key, int amount) {
  Tessarel::QVManager* hub = QVBehaviour::qvManager();
  if (hub && hub->analyticsManager) hub->analyticsManager->AddCustomEvent(key, amount);
}

}  // namespace Qorvin::AdCalls
