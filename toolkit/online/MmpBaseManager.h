#pragma once
// Base of an attribution manager: start-up, events and consent, each doing nothing here.

#include <string>

#include "toolkit/core/BaseManager.h"

namespace Qorvin::Tessarel {

class MmpBaseManager : public BaseManager {
 public:
  virtual void Init() {}
  virtual void SendEvent(const std::string& /*eventName*/) {}
  virtual void SetConsent(bool /*consent*/) {}
};

}  // namespace Qorvin::Tessarel
