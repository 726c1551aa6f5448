/*
 * Stands in for an attribution service inside the process: calls are journaled through Call, and
 * the small state they leave is kept under one mutex because deep-link answers run on worker
 * threads. A deep-link request either starts a delivery thread at once or waits in a list until it
 * is released, and the destructor joins the threads. Impressions arrive separately, through a
 * listener on the mediation SDK. The mutex is not held while a call is journaled or a callback
 * runs.
 */
#include "platform/sdk/SimulatedAttributionSdk.h"

#include <nlohmann/json.hpp>

#include "platform/sdk/MediationSdk.h"

namespace platform {
namespace {
// A missing answer reads as null, and so does a key without a value, while a key with text gives
// {"ad_network":"organic"}. Bytes that are not valid UTF-8 are replaced, since dump would
// otherwise throw on the delivery thread and end the program.
std::string DeeplinkJson(const std::optional<DeeplinkData>& data) {
  if (!data) return "null";
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [key, value] : *data)
    j[key] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

SimulatedAttributionSdk::SimulatedAttributionSdk(CallbackQueue& queue, std::function<MediationSdk&()> mediation)
    : SdkStandIn("attribution", queue),
      _mediation(std::move(mediation)),
      _answer(DeeplinkData{{"ad_network", "organic"}, {"clicked_tenjin_link", "false"}}) {}

// The workers capture this, and destroying a joinable std::thread terminates the program, so they
// are joined before the members go.
SimulatedAttributionSdk::~SimulatedAttributionSdk() { WaitForDeferredDeeplink(); }

std::string SimulatedAttributionSdk::Redacted(std::string_view secret) {
  return "***(" + std::to_string(secret.size()) + " characters)";
}

AttributionSdk& SimulatedAttributionSdk::GetInstance(std::string_view apiKey) {
  Call("GetInstance", {SdkArg("apiKey", Redacted(apiKey))});
  std::lock_guard lock(_mutex);
  _hasInstance = true;
  _apiKey = std::string(apiKey);
  return *this;
}

bool SimulatedAttributionSdk::hasInstance() const {
  std::lock_guard lock(_mutex);
  return _hasInstance;
}

void SimulatedAttributionSdk::SetCustomerUserId(std::string userId) {
  Call("SetCustomerUserId", {SdkArg("userId", userId)});
  std::lock_guard lock(_mutex);
  _userId = std::move(userId);
}

void SimulatedAttributionSdk::Connect() {
  Call("Connect");
  std::lock_guard lock(_mutex);
  _connected = true;
}

// An event sent with no instance held or after an opt-out is dropped, not kept for later; the
// journal still records it, with sent false. Connect plays no part in this.
void SimulatedAttributionSdk::SendEvent(std::string eventName) {
  bool sent = false;
  {
    std::lock_guard lock(_mutex);
    sent = _hasInstance && !_optedOut;
    if (sent) _sent.push_back(eventName);
  }
  Call("SendEvent", {SdkArg("name", eventName), SdkArg("sent", sent)});
}

void SimulatedAttributionSdk::OptIn() {
  Call("OptIn");
  std::lock_guard lock(_mutex);
  _optedOut = false;
}

void SimulatedAttributionSdk::OptOut() {
  Call("OptOut");
  std::lock_guard lock(_mutex);
  _optedOut = true;
}

void SimulatedAttributionSdk::SubscribeMediationImpressions() {
  Call("SubscribeMediationImpressions");
  {
    std::lock_guard lock(_mutex);
    // The flag is tested and set under one lock, so a second call, even a concurrent one, cannot
    // add a listener that counts impressions twice.
    if (_subscribed) return;
    _subscribed = true;
  }
  // The listener outlives nothing: it checks that this SDK still exists before it counts.
  _mediation().onImpressionData.AddListener([this, alive = std::weak_ptr<int>(_alive)](const AdInfo& info) {
    if (!alive.lock()) return;
    {
      std::lock_guard lock(_mutex);
      ++_impressions;
    }
    Callback("ImpressionData", {SdkArg("adUnitId", info.adUnitIdentifier), SdkArg("adFormat", info.adFormat),
                                SdkArg("networkName", info.networkName), SdkArg("revenue", info.revenue)});
  });
}

void SimulatedAttributionSdk::GetDeferredDeeplink(DeeplinkCallback callback) {
  Call("GetDeferredDeeplink");
  std::unique_lock lock(_mutex);
  if (!_automatic) {
    _waiting.push_back(std::move(callback));
    return;
  }
  std::optional<DeeplinkData> answer = _answer;
  // StartDelivery locks the same non-recursive mutex, so it must be free here.
  lock.unlock();
  StartDelivery(std::move(callback), std::move(answer));
}

// On a thread of its own, as the real SDK answers: the game must carry the answer to its frame thread itself.
void SimulatedAttributionSdk::StartDelivery(DeeplinkCallback callback, std::optional<DeeplinkData> answer) {
  std::thread worker([this, callback = std::move(callback), answer = std::move(answer)] {
    Callback("onDeferredDeeplink", {SdkArg::Object("data", DeeplinkJson(answer))});
    if (callback) callback(answer);
  });
  std::lock_guard lock(_mutex);
  _threads.push_back(std::move(worker));
}

void SimulatedAttributionSdk::SetDeferredDeeplinkAnswer(std::optional<DeeplinkData> answer) {
  std::lock_guard lock(_mutex);
  _answer = std::move(answer);
}

void SimulatedAttributionSdk::SetAutomatic(bool on) {
  std::lock_guard lock(_mutex);
  _automatic = on;
}

// A held request gets the answer set at release, not the one set when it was made: ask under A,
// set B, deliver, and the callback sees B. Swapping the list out answers each request once.
void SimulatedAttributionSdk::DeliverDeferredDeeplink() {
  std::vector<DeeplinkCallback> waiting;
  std::optional<DeeplinkData> answer;
  {
    std::lock_guard lock(_mutex);
    waiting.swap(_waiting);
    answer = _answer;
  }
  for (auto& callback : waiting) StartDelivery(std::move(callback), answer);
}

void SimulatedAttributionSdk::WaitForDeferredDeeplink() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(_mutex);
    threads.swap(_threads);
  }
  // Joined without the mutex, as a callback still running may call a method that needs it. This
  // must not run on a delivery thread, which cannot join itself.
  for (auto& t : threads)
    if (t.joinable()) t.join();
}

std::string SimulatedAttributionSdk::apiKey() const {
  std::lock_guard lock(_mutex);
  return _apiKey;
}
std::string SimulatedAttributionSdk::customerUserId() const {
  std::lock_guard lock(_mutex);
  return _userId;
}
bool SimulatedAttributionSdk::connected() const {
  std::lock_guard lock(_mutex);
  return _connected;
}
bool SimulatedAttributionSdk::optedOut() const {
  std::lock_guard lock(_mutex);
  return _optedOut;
}
std::vector<std::string> SimulatedAttributionSdk::sentEvents() const {
  std::lock_guard lock(_mutex);
  return _sent;
}
int SimulatedAttributionSdk::impressionCount() const {
  std::lock_guard lock(_mutex);
  return _impressions;
}

}  // namespace platform
