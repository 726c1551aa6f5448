#pragma once
// The pre-bid SDK that runs in the game: each sent request is answered by the simulated ad network after
// its latency, with a bid by the fill rate or a "no fill" error. The SDK holds a request only while it waits
// for its answer (a banner asks again every refresh, so it must not keep them all); the caller's handle keeps
// it after that. Tests read requestsInFlight() and the record, stop the automatic answers with
// SetAutomatic(false), and answer a request themselves with InjectSuccess or InjectFailure (delivered on a
// later frame).

#include <memory>
#include <random>
#include <vector>

#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/PreBidSdk.h"
#include "platform/sdk/SdkStandIn.h"

namespace platform {

class SimulatedPreBidSdk final : public PreBidSdk, public SdkStandIn {
 public:
  SimulatedPreBidSdk(CallbackQueue& queue, AdNetworkSettings settings);
  ~SimulatedPreBidSdk() override;

  void Initialize(std::string appId) override;
  bool IsInitialized() const override { return _initialized; }
  void EnableLocationSupport(bool on) override;
  std::shared_ptr<PreBidAdRequest> CreateVideoAdRequest(int width, int height, std::string slotId,
                                                        AdNetworkInfo networkInfo) override;
  std::shared_ptr<PreBidAdRequest> CreateBannerAdRequest(int width, int height, std::string slotId,
                                                         AdNetworkInfo networkInfo) override;

  const std::string& appId() const { return _appId; }
  bool locationSupport() const { return _location; }
  void SetSettings(AdNetworkSettings settings);
  void SetAutomatic(bool on) { _automatic = on; }
  // The requests sent and still waiting for their answer, in the order first sent.
  std::vector<std::shared_ptr<PreBidAdRequest>> requestsInFlight() const;
  void InjectSuccess(const std::shared_ptr<PreBidAdRequest>& request, PreBidResponse response);
  void InjectFailure(const std::shared_ptr<PreBidAdRequest>& request, PreBidError error);

 private:
  class Request;
  friend class Request;
  std::shared_ptr<PreBidAdRequest> Create(PreBidAdKind kind, int width, int height, std::string slotId,
                                          AdNetworkInfo networkInfo);
  void Send(Request& request);
  void Answer(const std::weak_ptr<Request>& request, uint64_t generation);
  void DeliverSuccess(Request& request, const PreBidResponse& response);
  void DeliverFailure(Request& request, const PreBidError& error);
  // The request has its answer, or was stopped: the SDK lets go of it.
  void Land(const Request& request);

  AdNetworkSettings _settings;
  std::mt19937 _random;
  bool _automatic = true, _initialized = false, _location = false;
  std::string _appId;
  int _created = 0;
  std::vector<std::shared_ptr<Request>> _inFlight;
  std::shared_ptr<SimulatedPreBidSdk*> _self;
  int _bids = 0;
};

}  // namespace platform
