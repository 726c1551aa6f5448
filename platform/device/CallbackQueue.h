#pragma once
// Answers of the device services and SDK stand-ins. Work posted here runs on the frame thread on a later
// frame, never inside the call that posted it: the caller's call returns before its answer arrives, as with
// the phone SDKs. One queue per engine, run once a frame after Update and the routines (so an answer to a
// call made while the scene loads comes after every component's Start).

#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class Engine;

class CallbackQueue {
 public:
  // The queue of an engine (made and hooked into its frame on first use). Frame thread only.
  static CallbackQueue& Of(Engine& engine);
  static CallbackQueue& Current();

  // Runs work on a later frame. Safe from any thread.
  void Post(std::function<void()> work);
  // Runs work on the first later frame at which the engine's real-time clock has reached realtime seconds.
  void PostAt(double realtime, std::function<void()> work);
  // Real-time seconds since the engine started (the clock PostAt compares with).
  double now() const;
  size_t pending() const;
  void Clear();

  // Runs the work that is due, in due-time order (the engine's frame hook calls it).
  void Run();

 private:
  struct Item {
    int64_t frame;  // posted during this frame; runs only in a later one
    double due;
    uint64_t seq;
    std::function<void()> work;
  };
  void Push(double due, std::function<void()> work);

  Engine* _engine = nullptr;
  std::thread::id _frameThread;
  mutable std::mutex _mutex;
  std::vector<Item> _items;
  uint64_t _nextSeq = 0;
  int64_t _lastRunFrame = -1;
};

}  // namespace platform
