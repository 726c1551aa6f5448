#pragma once
// The social SDK: the initialised test, initialisation with a completion and a hide-game callback (the flag
// says whether the game is shown again), and the app-activation report. Reach it with Sdk::Social().
// Both callbacks reach the frame thread on a later frame.

#include <functional>

namespace platform {

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;

  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual void ActivateApp() = 0;
};

}  // namespace platform
