#pragma once
// The attribution SDK: an instance for the game's API key, customer user id, connect, events, consent
// (opt in / out), a subscription to the mediation SDK's impression data, and the deferred deep-link answer.
// Reach it with Sdk::Attribution(). The deep-link answer arrives on a thread of the SDK's own, not on the
// frame thread: its callback must only touch data that is safe to write from there.
// The API key is a secret: the stand-in never writes it to the journal or the log.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Deep-link data: text keys to text values, a value may be missing.
using DeeplinkData = std::map<std::string, std::optional<std::string>>;

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;

  // The SDK instance for apiKey (the stand-in keeps one); the other calls act on it.
  virtual AttributionSdk& GetInstance(std::string_view apiKey) = 0;
  virtual bool hasInstance() const = 0;
  virtual void SetCustomerUserId(std::string userId) = 0;
  virtual void Connect() = 0;
  virtual void SendEvent(std::string eventName) = 0;
  virtual void OptIn() = 0;
  virtual void OptOut() = 0;
  virtual void SubscribeMediationImpressions() = 0;
  // No map (nullopt) when the service had nothing to say.
  virtual void GetDeferredDeeplink(std::function<void(const std::optional<DeeplinkData>&)> callback) = 0;
};

}  // namespace platform
