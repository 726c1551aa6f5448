#pragma once
// The toolkit's attribution hub: it keeps the attribution managers in use, starts them when the ad mediation
// SDK is ready (the ads manager calls Init from the SDK's ready event) and fans events and consent out to them.

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "toolkit/core/BaseManager.h"
#include "toolkit/core/HubLinks.h"

namespace Qorvin::Tessarel {

class MmpBaseManager;
class TenjinManager;

class MmpManager : public BaseManager, public MmpLink {
 public:
  // Raised once attribution has started; a listener added afterwards is never called.
  platform::Event<> OnMmpsInit;
  // The attribution SDK's manager on the hub template; analytics reads its tenjinData.
  platform::Ref<TenjinManager> tenjinManager;

  // Starts every listed manager (activating its object first), then raises OnMmpsInit. Once per run.
  void Init();
  // Passes the event to every listed manager; dropped when none is listed.
  void SendEvent(const std::string& eventName) override;
  void SetConsent(bool consent);
  bool IsInit() const { return _isInit; }
  platform::Event<>& OnMmpsInitEvent() override { return OnMmpsInit; }

  // The attribution managers in use, in call order.
  const std::vector<platform::Ref<MmpBaseManager>>& mmps() const { return _mmps; }

  int ExecutionOrder() const override;
  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  std::vector<platform::Ref<MmpBaseManager>> _mmps;
  bool _isInit = false;
};

}  // namespace Qorvin::Tessarel
