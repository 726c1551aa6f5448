#include "platform/sdk/SdkStandIn.h"

#include "platform/device/CallbackQueue.h"
#include "platform/engine/Time.h"

namespace platform {

SdkStandIn::SdkStandIn(std::string sdk, CallbackQueue& queue)
    : _recorder(std::move(sdk)),
      _queue(queue),
      _alive(std::make_shared<int>(0)),
      _frameThread(std::this_thread::get_id()) {}

SdkStandIn::~SdkStandIn() = default;

void SdkStandIn::Call(std::string_view name, const std::vector<SdkArg>& args) {
  // The frame count belongs to the frame thread; a record made on another thread says -1.
  const int64_t frame = std::this_thread::get_id() == _frameThread ? Time::frameCount() : -1;
  _recorder.Add("call", name, args, frame);
}

void SdkStandIn::Callback(std::string_view name, const std::vector<SdkArg>& args) {
  const int64_t frame = std::this_thread::get_id() == _frameThread ? Time::frameCount() : -1;
  _recorder.Add("callback", name, args, frame);
}

void SdkStandIn::Later(std::function<void()> work) {
  _queue.Post([alive = std::weak_ptr<int>(_alive), work = std::move(work)] {
    if (alive.lock()) work();
  });
}

// The delay becomes a due time on the queue's clock: 0.5 asked at 10.0 is due at 10.5.
void SdkStandIn::After(double seconds, std::function<void()> work) {
  _queue.PostAt(_queue.now() + seconds, [alive = std::weak_ptr<int>(_alive), work = std::move(work)] {
    if (alive.lock()) work();
  });
}

double SdkStandIn::now() const { return _queue.now(); }

}  // namespace platform
