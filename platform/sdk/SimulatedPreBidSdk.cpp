/*
 * Simulates a pre-bid ad SDK: requests made by Create are sent through LoadAd, which calls Send,
 * and Send lists them in flight and schedules Answer. Answer takes the request off the list, draws
 * against the fill rate and passes a bid or an error to the request's own events. Injected answers
 * skip the draw but share Land and the two Deliver methods. The in-flight list shares ownership of
 * a request while it waits, and a generation number ties each scheduled answer to the send that
 * caused it.
 */
#include "platform/sdk/SimulatedPreBidSdk.h"

#include <algorithm>

namespace platform {

namespace {
const char* KindText(PreBidAdKind kind) { return kind == PreBidAdKind::Video ? "video" : "banner"; }
const char* MediationText(PreBidMediation mediation) { return mediation == PreBidMediation::Max ? "max" : "other"; }
}  // namespace

// A request keeps only a weak hold on its SDK, so a handle kept past the SDK's end is harmless.
class SimulatedPreBidSdk::Request final : public PreBidAdRequest {
 public:
  Request(std::weak_ptr<SimulatedPreBidSdk*> sdk, int id, PreBidAdKind kind, int width, int height, std::string slotId,
          AdNetworkInfo networkInfo)
      : _sdk(std::move(sdk)),
        _id(id),
        _kind(kind),
        _width(width),
        _height(height),
        _slotId(std::move(slotId)),
        _networkInfo(networkInfo) {}

  void LoadAd() override {
    if (auto sdk = _sdk.lock()) (*sdk)->Send(*this);
  }
  void DestroyFetchManager() override {
    // The new generation makes an answer already scheduled miss its match, and both marks are set
    // even when the SDK is gone.
    ++generation;
    destroyed = true;
    if (auto sdk = _sdk.lock()) {
      (*sdk)->Call("DestroyFetchManager", {SdkArg("request", _id), SdkArg("slotId", _slotId)});
      (*sdk)->Land(*this);
    }
  }
  PreBidAdKind kind() const override { return _kind; }
  int width() const override { return _width; }
  int height() const override { return _height; }
  const std::string& slotId() const override { return _slotId; }
  AdNetworkInfo networkInfo() const override { return _networkInfo; }
  int id() const { return _id; }

  uint64_t generation = 0;  // bumped on every send and on destroy; stale answers are dropped
  bool destroyed = false;
  // Set by Create right after construction; Send and the injected answers get shared ownership
  // from it, having only a reference or raw pointer.
  std::weak_ptr<Request> weakSelf;

 private:
  std::weak_ptr<SimulatedPreBidSdk*> _sdk;
  int _id;
  PreBidAdKind _kind;
  int _width, _height;
  std::string _slotId;
  AdNetworkInfo _networkInfo;
};

// The bids draw from the network's seed shifted by a prime, so one seed sets both streams without the bids
// repeating the fill draws of the mediation.
SimulatedPreBidSdk::SimulatedPreBidSdk(CallbackQueue& queue, AdNetworkSettings settings)
    : SdkStandIn("prebid", queue),
      _settings(std::move(settings)),
      _random(_settings.seed + 7919u),
      _self(std::make_shared<SimulatedPreBidSdk*>(this)) {}

// _self owns only a small cell holding the SDK's address, not the SDK itself. The cell goes with
// the SDK, after which lock() in a request gives null.
SimulatedPreBidSdk::~SimulatedPreBidSdk() = default;

void SimulatedPreBidSdk::SetSettings(AdNetworkSettings settings) {
  _settings = std::move(settings);
  // Reseeding restarts the sequence of draws, even with an unchanged seed. Answers still waiting
  // are then drawn against the new fill rate.
  _random.seed(_settings.seed + 7919u);
}

void SimulatedPreBidSdk::Initialize(std::string appId) {
  Call("Initialize", {SdkArg("appId", appId)});
  _appId = std::move(appId);
  _initialized = true;
}

void SimulatedPreBidSdk::EnableLocationSupport(bool on) {
  Call("EnableLocationSupport", {SdkArg("on", on)});
  _location = on;
}

std::shared_ptr<PreBidAdRequest> SimulatedPreBidSdk::CreateVideoAdRequest(int width, int height, std::string slotId,
                                                                          AdNetworkInfo networkInfo) {
  return Create(PreBidAdKind::Video, width, height, std::move(slotId), networkInfo);
}

std::shared_ptr<PreBidAdRequest> SimulatedPreBidSdk::CreateBannerAdRequest(int width, int height, std::string slotId,
                                                                           AdNetworkInfo networkInfo) {
  return Create(PreBidAdKind::Banner, width, height, std::move(slotId), networkInfo);
}

std::shared_ptr<PreBidAdRequest> SimulatedPreBidSdk::Create(PreBidAdKind kind, int width, int height,
                                                            std::string slotId, AdNetworkInfo networkInfo) {
  // Videos and banners share one counter, so ids start at 1 and are unique within this SDK.
  const int id = ++_created;
  // Has to come before the request is built, since slotId is moved away there.
  Call(kind == PreBidAdKind::Video ? "CreateVideoAdRequest" : "CreateBannerAdRequest",
       {SdkArg("request", id), SdkArg("width", width), SdkArg("height", height), SdkArg("slotId", slotId),
        SdkArg("mediation", MediationText(networkInfo.mediation))});
  auto request = std::make_shared<Request>(_self, id, kind, width, height, std::move(slotId), networkInfo);
  request->weakSelf = request;
  return request;
}

void SimulatedPreBidSdk::Send(Request& request) {
  Call("LoadAd",
       {SdkArg("request", request.id()), SdkArg("kind", KindText(request.kind())), SdkArg("slotId", request.slotId())});
  // The attempt is reported through Call above, but a destroyed request is not listed or answered
  // again.
  if (request.destroyed) return;
  // Sending twice before an answer gives generations 1 and 2; the answer scheduled with 1 then
  // finds 2 and gives up, so only the second one lands.
  const uint64_t generation = ++request.generation;
  // A request sent again while waiting keeps its first place in the list instead of appearing
  // twice.
  if (std::none_of(_inFlight.begin(), _inFlight.end(), [&](const auto& r) { return r.get() == &request; }))
    _inFlight.push_back(request.weakSelf.lock());
  // With automatic answers off the request stays in flight until a test injects an answer or it is
  // destroyed.
  if (!_automatic) return;
  // The scheduled answer holds the request weakly, so the in-flight list alone decides how long
  // the SDK keeps it alive.
  std::weak_ptr<Request> weak = request.weakSelf;
  After(_settings.loadLatency, [this, weak, generation] { Answer(weak, generation); });
}

void SimulatedPreBidSdk::Answer(const std::weak_ptr<Request>& weak, uint64_t generation) {
  // This lock also keeps the request alive after Land drops the list's reference, until its
  // listeners have run.
  auto request = weak.lock();
  if (!request || request->generation != generation || request->destroyed) return;
  // Land comes before delivery so that a listener may call LoadAd again at once; landing
  // afterwards would remove that new send from the list.
  Land(*request);
  // The draw lies in [0, 1), so a fill rate of 0 gives no bids and 1 gives a bid for each answer.
  if (std::uniform_real_distribution<double>(0.0, 1.0)(_random) < _settings.fillRate) {
    // Counted before use, so the first bid reads "sim-bid-1" and "sim-price-1"; a failed fill uses
    // up no number.
    ++_bids;
    DeliverSuccess(*request, PreBidResponse{request->slotId(), request->width(), request->height(),
                                            "sim-bid-" + std::to_string(_bids), "sim-price-" + std::to_string(_bids)});
  } else {
    DeliverFailure(*request, PreBidError{1, "No fill", request->slotId()});
  }
}

void SimulatedPreBidSdk::InjectSuccess(const std::shared_ptr<PreBidAdRequest>& request, PreBidResponse response) {
  auto* own = dynamic_cast<Request*>(request.get());
  // A null handle, or a request of another implementation, is ignored without a callback.
  if (!own) return;
  // Held until delivered, as the SDK held it before its answer.
  Later([this, held = own->weakSelf.lock(), response] {
    // Tested at delivery because the request may be destroyed between the injection and the later
    // frame. The generation is not compared, so even a request that was never sent gets the
    // answer.
    if (held->destroyed) return;
    Land(*held);
    DeliverSuccess(*held, response);
  });
}

void SimulatedPreBidSdk::InjectFailure(const std::shared_ptr<PreBidAdRequest>& request, PreBidError error) {
  auto* own = dynamic_cast<Request*>(request.get());
  if (!own) return;
  // Held until delivered, as the SDK held it before its answer.
  Later([this, held = own->weakSelf.lock(), error] {
    if (held->destroyed) return;
    Land(*held);
    DeliverFailure(*held, error);
  });
}

std::vector<std::shared_ptr<PreBidAdRequest>> SimulatedPreBidSdk::requestsInFlight() const {
  // The copies share ownership, so keeping the returned vector keeps its requests alive.
  return {_inFlight.begin(), _inFlight.end()};
}

void SimulatedPreBidSdk::Land(const Request& request) {
  // Matches by address and does nothing when the request is not listed, as after an injection into
  // an unsent one.
  std::erase_if(_inFlight, [&](const auto& r) { return r.get() == &request; });
}

void SimulatedPreBidSdk::DeliverSuccess(Request& request, const PreBidResponse& response) {
  // The slot reported is the response's own, which in an injected answer may differ from the
  // request's.
  Callback("onSuccess", {SdkArg("request", request.id()), SdkArg("slotId", response.slotId),
                         SdkArg("bidInfo", response.bidInfo), SdkArg("pricePoint", response.pricePoint)});
  request.onSuccess.Invoke(response);
}

void SimulatedPreBidSdk::DeliverFailure(Request& request, const PreBidError& error) {
  Callback("onFailedWithError", {SdkArg("request", request.id()), SdkArg("slotId", error.slotId),
                                 SdkArg("errorCode", error.code), SdkArg("errorMessage", error.message)});
  request.onFailedWithError.Invoke(error);
}

}  // namespace platform
