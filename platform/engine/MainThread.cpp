#include "platform/engine/MainThread.h"

#include <exception>
#include <mutex>
#include <vector>

#include "platform/engine/Log.h"

namespace platform {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(gMutex);
  gQueue.push_back(std::move(work));
}

void MainThread::Drain() {
  // Taken out under the lock and run outside it: work may post more, which waits for the next frame.
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(gMutex);
    batch.swap(gQueue);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error(e.what());
    }
  }
}

void MainThread::Clear() {
  std::lock_guard lock(gMutex);
  gQueue.clear();
}

}  // namespace platform
