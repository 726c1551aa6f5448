#pragma once
// The advertising identifier, asked for asynchronously as on a phone: the answer (id, tracking flag, error
// text) reaches the frame thread on a later frame. A desktop has no advertising service, so the stand-in
// answers a stable id derived from the device id; tests script any answer.

#include <functional>
#include <string>

namespace platform {

struct AdvertisingIdAnswer {
  std::string advertisingId;
  bool trackingEnabled = false;
  std::string error;
};

class AdvertisingId {
 public:
  using Callback =
      std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

  // Asks for the id on the current engine; false (and no answer) when callback is empty.
  static bool Request(Callback callback);
  // The answer the next requests get (tests); ResetAnswer goes back to the derived id.
  static void SetAnswer(AdvertisingIdAnswer answer);
  static void ResetAnswer();
  static AdvertisingIdAnswer answer();
};

}  // namespace platform
