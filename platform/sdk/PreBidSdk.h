#pragma once
// The pre-bid ad SDK: asks its ad service for a bid before the mediation SDK loads an ad; the answer (or
// error) object is handed to the mediation unit as a local extra parameter. Reach it with Sdk::PreBid().
// Request callbacks reach the frame thread on a later frame.

#include <memory>
#include <string>

#include "platform/engine/Event.h"

namespace platform {

// The mediation network a pre-bid answer is meant for.
enum class PreBidMediation { Max, Other };

struct AdNetworkInfo {
  PreBidMediation mediation = PreBidMediation::Max;
};

struct PreBidResponse {
  std::string slotId;
  int width = 0, height = 0;
  std::string bidInfo;
  std::string pricePoint;
};

struct PreBidError {
  int code = 0;
  std::string message;
  std::string slotId;
};

enum class PreBidAdKind { Video, Banner };

// One bid request; keep the handle while it runs.
class PreBidAdRequest {
 public:
  virtual ~PreBidAdRequest() = default;

  Event<const PreBidResponse&> onSuccess;
  Event<const PreBidError&> onFailedWithError;

  // Sends the request.
  virtual void LoadAd() = 0;
  // Stops the request's fetching: no callback comes afterwards.
  virtual void DestroyFetchManager() = 0;

  virtual PreBidAdKind kind() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual const std::string& slotId() const = 0;
  virtual AdNetworkInfo networkInfo() const = 0;
};

class PreBidSdk {
 public:
  virtual ~PreBidSdk() = default;

  virtual void Initialize(std::string appId) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void EnableLocationSupport(bool on) = 0;
  // Video ads (interstitial, rewarded; 320 x 480) and banners (320 x 50).
  virtual std::shared_ptr<PreBidAdRequest> CreateVideoAdRequest(int width, int height, std::string slotId,
                                                                AdNetworkInfo networkInfo) = 0;
  virtual std::shared_ptr<PreBidAdRequest> CreateBannerAdRequest(int width, int height, std::string slotId,
                                                                 AdNetworkInfo networkInfo) = 0;
};

}  // namespace platform
