#include "platform/device/CallbackQueue.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform {

CallbackQueue& CallbackQueue::Of(Engine& engine) {
  CallbackQueue& queue = engine.Service<CallbackQueue>();
  if (!queue._engine) {
    queue._engine = &engine;
    queue._frameThread = std::this_thread::get_id();
    engine.AddHook(Phase::AfterRoutines, [&queue] { queue.Run(); });
  }
  return queue;
}

CallbackQueue& CallbackQueue::Current() { return Of(Engine::Current()); }

double CallbackQueue::now() const { return _engine ? _engine->time().realtime : 0.0; }

void CallbackQueue::Post(std::function<void()> work) {
  Push(-std::numeric_limits<double>::infinity(), std::move(work));
}

void CallbackQueue::PostAt(double realtime, std::function<void()> work) { Push(realtime, std::move(work)); }

void CallbackQueue::Push(double due, std::function<void()> work) {
  // A post from the frame thread waits for the next frame; one from another thread carries the last frame
  // that ran, so it waits for the next run all the same.
  const bool frameThread = _engine && std::this_thread::get_id() == _frameThread;
  const int64_t current = frameThread ? _engine->time().frameCount : 0;
  std::lock_guard lock(_mutex);
  const int64_t frame = frameThread ? std::max(current, _lastRunFrame) : _lastRunFrame;
  _items.push_back(Item{frame, due, _nextSeq++, std::move(work)});
}

size_t CallbackQueue::pending() const {
  std::lock_guard lock(_mutex);
  return _items.size();
}

void CallbackQueue::Clear() {
  std::lock_guard lock(_mutex);
  _items.clear();
}

void CallbackQueue::Run() {
  std::vector<Item> due;
  {
    std::lock_guard lock(_mutex);
    const int64_t frame = _engine ? _engine->time().frameCount : _lastRunFrame + 1;
    const double clock = now();
    auto ready = [&](const Item& item) { return item.frame < frame && item.due <= clock; };
    std::vector<Item> waiting;
    for (auto& item : _items) (ready(item) ? due : waiting).push_back(std::move(item));
    _items.swap(waiting);
    _lastRunFrame = frame;
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (auto& item : due) {
    try {
      item.work();
    } catch (const std::exception& e) {
      Log::Error(std::string("SDK callback failed: ") + e.what());
    } catch (...) {
      Log::Error("SDK callback failed");
    }
  }
}

}  // namespace platform
