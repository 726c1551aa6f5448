#pragma once
// Recording stand-ins for the attribution and analytics managers of toolkit/online, which this test does
// not link: they take the real classes' names (the hub holds them by those types) and only record what the
// toolkit core hands them.

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Event.h"
#include "toolkit/core/BaseManager.h"
#include "toolkit/core/HubLinks.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {

class MmpManager : public BaseManager, public MmpLink {
 public:
  void SendEvent(const std::string& eventName) override { events.push_back(eventName); }
  platform::Event<>& OnMmpsInitEvent() override { return OnMmpsInit; }
  // Attribution has started.
  void Init() { OnMmpsInit.Invoke(); }

  platform::Event<> OnMmpsInit;
  std::vector<std::string> events;
};

class AnalyticsManager : public BaseManager, public AnalyticsLink {
 public:
  void OnGameStarted(int level) override { starts.push_back(level); }
  void OnGameFinished(bool levelComplete, const std::string& json) override {
    finishes.emplace_back(levelComplete, json);
  }

  std::vector<int> starts;
  std::vector<std::pair<bool, std::string>> finishes;
};

// Adds both stand-ins to the hub's object and registers them, as the real managers do at creation.
inline std::pair<MmpManager*, AnalyticsManager*> AddOnlineStandIns(QVManager& hub) {
  auto* mmp = hub.gameObject().AddComponent<MmpManager>();
  auto* analytics = hub.gameObject().AddComponent<AnalyticsManager>();
  hub.mmpManager = mmp;
  hub.analyticsManager = analytics;
  return {mmp, analytics};
}

}  // namespace Qorvin::Tessarel
