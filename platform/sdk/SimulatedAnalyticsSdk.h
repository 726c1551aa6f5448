#pragma once
// The analytics SDK that runs in the game: events are recorded and journaled (with whether collection was
// on), the dependency check answers on a worker thread with a scripted status. Tests read events() (the last
// SdkRecorder::kMaxRecords, as the recorder keeps), set the status and wait for the worker with
// WaitForDependencyCheck.

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/SdkStandIn.h"

namespace platform {

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  bool collected;  // collection was on when it was logged
};

class SimulatedAnalyticsSdk final : public AnalyticsSdk, public SdkStandIn {
 public:
  explicit SimulatedAnalyticsSdk(CallbackQueue& queue);
  ~SimulatedAnalyticsSdk() override;

  void LogEvent(std::string name) override;
  void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) override;
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
  void SetAnalyticsCollectionEnabled(bool on) override;
  bool analyticsCollectionEnabled() const override { return _collection.load(); }

  std::vector<AnalyticsEvent> events() const;
  void SetDependencyStatus(DependencyStatus status);
  void WaitForDependencyCheck();
  static const char* StatusText(DependencyStatus status);

 private:
  mutable std::mutex _mutex;
  std::atomic<bool> _collection{false};
  std::deque<AnalyticsEvent> _events;
  DependencyStatus _status = DependencyStatus::Available;
  std::vector<std::thread> _workers;
};

}  // namespace platform
