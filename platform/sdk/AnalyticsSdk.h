#pragma once
// The analytics SDK: events by name, with or without ordered named parameters (text or double), an
// asynchronous dependency check whose continuation runs on a worker thread, and the collection switch,
// which is safe to call from any thread (the continuation switches it on). Reach it with Sdk::Analytics();
// take the reference on the frame thread and hand it to the continuation.

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsParameter {
  AnalyticsParameter(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}
  AnalyticsParameter(std::string name, const char* value) : name(std::move(name)), value(std::string(value)) {}
  AnalyticsParameter(std::string name, double value) : name(std::move(name)), value(value) {}

  std::string name;
  std::variant<std::string, double> value;
};

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdateRequired,
  UnavailableOther,
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;

  virtual void LogEvent(std::string name) = 0;
  virtual void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) = 0;
  // The continuation runs on a worker thread, not on the frame thread.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool on) = 0;
  virtual bool analyticsCollectionEnabled() const = 0;
};

}  // namespace platform
