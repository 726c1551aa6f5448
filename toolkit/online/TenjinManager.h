#pragma once
// The attribution SDK's manager: it starts the SDK, sends events, passes consent, and copies the SDK's
// deferred deep-link answer into the TenjinData record that every session report carries.
//
// The deep-link answer arrives on a thread of the SDK; it is handed to the frame thread and applied there,
// so the report never reads a record that is half written.

#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/AttributionSdk.h"
#include "toolkit/online/AnalyticsManager.h"
#include "toolkit/online/MmpBaseManager.h"

namespace Qorvin::Tessarel {

class TenjinManager : public MmpBaseManager {
 public:
  // The game's key at the attribution service: a setting of the shipped hub template ("API_KEY" on this
  // component), never written in the source and never logged. "" while no hub carries the manager.
  static std::string API_KEY();

  // A fresh record at construction; the session reports link to this same record.
  std::shared_ptr<AnalyticsManager::TenjinData> tenjinData = std::make_shared<AnalyticsManager::TenjinData>();

  // Starts the SDK once: instance, customer user id, connect, deferred deep link, impression data.
  void Init() override;
  void SendEvent(const std::string& eventName) override;
  // Opt in for true, out for false.
  void SetConsent(bool consent) override;
  // Fills tenjinData from a deep-link answer (frame thread); no map only marks it initialised.
  void DeferredDeeplinkCallback(const std::optional<platform::DeeplinkData>& data);

  // Buckets of the displayed interstitial and rewarded counts.
  int GetInters() const;
  int GetRewards() const;

  bool hasSdkInstance() const { return _tenjin != nullptr; }

  int ExecutionOrder() const override;
  void Fields(platform::FieldVisitor& v) override;
  void OnApplicationPause(bool paused) override;
  // The attribution SDK's manager keeps nothing to undo when destroyed.
  void OnDestroy() override {}

 private:
  std::string _apiKey;
  platform::AttributionSdk* _tenjin = nullptr;
};

}  // namespace Qorvin::Tessarel
