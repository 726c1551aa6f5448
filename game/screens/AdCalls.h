#pragma once
// Ads through the hub: a state-changing button asks for an ad and acts in its callback. Without a hub or an
// ads manager the callbacks behave as when no ad is available: an interstitial's runs at once, a rewarded
// one's gets false at once.

#include <functional>

namespace Qorvin::AdCalls {

void ShowInterstitial(std::function<void()> callback);
void ShowRewarded(std::function<void(bool)> callback);
bool IsRewardedAdReady();
// Analytics custom event through the hub; nothing without one.
void AddCustomEvent(int key, int amount = 1);

}  // namespace Qorvin::AdCalls
