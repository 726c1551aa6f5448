#pragma once
// The attribution SDK that runs in the game. It journals what the service would get (the API key only
// redacted), and answers the deferred deep link on a thread of its own, as the real SDK may. Tests set the
// answer, hold it (SetAutomatic(false)) and release it with DeliverDeferredDeeplink, and wait for the
// delivery thread with WaitForDeferredDeeplink.

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/SdkStandIn.h"

namespace platform {

class MediationSdk;

class SimulatedAttributionSdk final : public AttributionSdk, public SdkStandIn {
 public:
  // mediation gives the current mediation SDK, for the impression subscription.
  SimulatedAttributionSdk(CallbackQueue& queue, std::function<MediationSdk&()> mediation);
  ~SimulatedAttributionSdk() override;

  AttributionSdk& GetInstance(std::string_view apiKey) override;
  bool hasInstance() const override;
  void SetCustomerUserId(std::string userId) override;
  void Connect() override;
  void SendEvent(std::string eventName) override;
  void OptIn() override;
  void OptOut() override;
  void SubscribeMediationImpressions() override;
  void GetDeferredDeeplink(std::function<void(const std::optional<DeeplinkData>&)> callback) override;

  // What the game set (the key stays in memory only).
  std::string apiKey() const;
  std::string customerUserId() const;
  bool connected() const;
  bool optedOut() const;
  // Events that reached the service (an instance held, not opted out), in order.
  std::vector<std::string> sentEvents() const;
  // Impressions the subscription saw.
  int impressionCount() const;

  // The answer of deep-link requests (default: an organic install, no campaign).
  void SetDeferredDeeplinkAnswer(std::optional<DeeplinkData> answer);
  // Off: deep-link requests wait for DeliverDeferredDeeplink.
  void SetAutomatic(bool on);
  // Answers the waiting deep-link requests now, each on a new thread.
  void DeliverDeferredDeeplink();
  // Joins the delivery threads.
  void WaitForDeferredDeeplink();

  static std::string Redacted(std::string_view secret);

 private:
  using DeeplinkCallback = std::function<void(const std::optional<DeeplinkData>&)>;
  void StartDelivery(DeeplinkCallback callback, std::optional<DeeplinkData> answer);

  std::function<MediationSdk&()> _mediation;
  mutable std::mutex _mutex;
  bool _hasInstance = false, _connected = false, _optedOut = false, _automatic = true, _subscribed = false;
  std::string _apiKey, _userId;
  std::vector<std::string> _sent;
  int _impressions = 0;
  std::optional<DeeplinkData> _answer;
  std::vector<DeeplinkCallback> _waiting;
  std::vector<std::thread> _threads;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace platform
