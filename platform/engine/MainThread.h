#pragma once
// A queue onto the frame thread, for the few callbacks that arrive on other threads.

#include <functional>

namespace platform {

class MainThread {
 public:
  // Thread-safe; the work runs on the frame thread at the start of a later frame.
  static void Post(std::function<void()> work);
  // Runs everything posted so far (the engine calls this once a frame).
  static void Drain();
  static void Clear();
};

}  // namespace platform
