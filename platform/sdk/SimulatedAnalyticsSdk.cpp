/*
 * Logs events into two bounded stores, the shared recorder as text and a deque of its own with
 * typed parameters, and answers dependency checks on worker threads kept until they are joined.
 * The mutex guards the deque, the scripted status and the worker list. The collection switch is
 * atomic instead, so a continuation can flip it without the lock.
 */
#include "platform/sdk/SimulatedAnalyticsSdk.h"

#include <nlohmann/json.hpp>

namespace platform {

SimulatedAnalyticsSdk::SimulatedAnalyticsSdk(CallbackQueue& queue) : SdkStandIn("analytics", queue) {}

// Joins here, while the members and the base's recorder that the workers use still exist;
// destroying a joinable std::thread would also end the process.
SimulatedAnalyticsSdk::~SimulatedAnalyticsSdk() { WaitForDependencyCheck(); }

const char* SimulatedAnalyticsSdk::StatusText(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators.
  return "UnavailableOther";
}

void SimulatedAnalyticsSdk::LogEvent(std::string name) { LogEvent(std::move(name), {}); }

void SimulatedAnalyticsSdk::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
  // Read once, so the record and the stored event carry the same flag even if another thread flips
  // it in between.
  const bool collected = _collection.load();
  // Keeps the parameters in the order given. A repeated name keeps its last value here, so
  // level=1, level=2 gives {"level":2.0}, while the stored event holds both.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& p : parameters) {
    if (const auto* text = std::get_if<std::string>(&p.value))
      params[p.name] = *text;
    else
      params[p.name] = std::get<double>(p.value);
  }
  std::vector<SdkArg> args{SdkArg("name", name)};
  // Writes compact JSON on one line; the replace handler substitutes invalid UTF-8, where the
  // default would throw.
  if (!parameters.empty())
    args.push_back(
        SdkArg::Object("parameters", params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
  args.emplace_back("collected", collected);
  Call("LogEvent", args);
  std::lock_guard lock(_mutex);
  // The moves come last because the record above still needed both values.
  _events.push_back(AnalyticsEvent{std::move(name), std::move(parameters), collected});
  if (_events.size() > SdkRecorder::kMaxRecords) _events.pop_front();
}

void SimulatedAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  Call("CheckAndFixDependenciesAsync");
  std::lock_guard lock(_mutex);
  // Copied under the lock, so a later SetDependencyStatus does not alter a check already started.
  const DependencyStatus status = _status;
  _workers.emplace_back([this, status, continuation = std::move(continuation)] {
    // Recorded before the continuation runs, so the answer precedes whatever the continuation
    // records; off the frame thread its frame is -1.
    Callback("onDependencyCheck", {SdkArg("status", StatusText(status))});
    if (continuation) continuation(status);
  });
}

void SimulatedAnalyticsSdk::SetAnalyticsCollectionEnabled(bool on) {
  _collection.store(on);
  Call("SetAnalyticsCollectionEnabled", {SdkArg("on", on)});
}

std::vector<AnalyticsEvent> SimulatedAnalyticsSdk::events() const {
  std::lock_guard lock(_mutex);
  return {_events.begin(), _events.end()};
}

void SimulatedAnalyticsSdk::SetDependencyStatus(DependencyStatus status) {
  std::lock_guard lock(_mutex);
  _status = status;
}

// Takes the threads out under the lock but joins them without it, since a continuation may call
// LogEvent, which needs the same mutex. A check started during the joins is left for the next
// wait. Do not call this from a continuation, as a thread cannot join itself.
void SimulatedAnalyticsSdk::WaitForDependencyCheck() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(_mutex);
    workers.swap(_workers);
  }
  for (auto& w : workers)
    if (w.joinable()) w.join();
}

}  // namespace platform
