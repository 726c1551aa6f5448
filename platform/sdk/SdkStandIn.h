#pragma once
// Common ground of the in-game SDK stand-ins: the record of calls and callbacks, and delivery of callbacks
// on a later frame through the engine's callback queue. Work scheduled by a stand-in is dropped once the
// stand-in is gone.

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/SdkRecorder.h"

namespace platform {

class CallbackQueue;

class SdkStandIn {
 public:
  const SdkRecorder& record() const { return _recorder; }
  void ClearRecord() { _recorder.Clear(); }

 protected:
  SdkStandIn(std::string sdk, CallbackQueue& queue);
  ~SdkStandIn();
  SdkStandIn(const SdkStandIn&) = delete;
  SdkStandIn& operator=(const SdkStandIn&) = delete;

  void Call(std::string_view name, const std::vector<SdkArg>& args = {});
  void Callback(std::string_view name, const std::vector<SdkArg>& args = {});
  // Runs work on a later frame.
  void Later(std::function<void()> work);
  // Runs work on the first later frame at least seconds of real time from now.
  void After(double seconds, std::function<void()> work);
  double now() const;
  CallbackQueue& queue() { return _queue; }

 private:
  SdkRecorder _recorder;
  CallbackQueue& _queue;
  std::shared_ptr<int> _alive;
  std::thread::id _frameThread;
};

}  // namespace platform
