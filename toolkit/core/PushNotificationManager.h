#pragma once
// Push notifications are not scheduled on this platform: the manager registers on the hub and answers with an
// empty status, which the session report copies.

#include <string>
#include <string_view>

#include "toolkit/core/BaseManager.h"

namespace Qorvin::Tessarel {

class PushNotificationManager : public BaseManager {
 public:
  std::string GetStatus() const { return ""; }
  void DeleteNotification(std::string_view /*key*/) {}

  int ExecutionOrder() const override;
  void Awake() override;
};

}  // namespace Qorvin::Tessarel
