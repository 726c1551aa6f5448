#pragma once
// The social SDK that runs in the game: initialisation completes on a later frame (successfully unless a
// test says otherwise); tests inject the SDK hiding and showing the game with InjectHideGame.

#include "platform/sdk/SdkStandIn.h"
#include "platform/sdk/SocialSdk.h"

namespace platform {

class SimulatedSocialSdk final : public SocialSdk, public SdkStandIn {
 public:
  explicit SimulatedSocialSdk(CallbackQueue& queue);

  bool IsInitialized() const override { return _initialized; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) override;
  void ActivateApp() override;

  // Whether the next initialisation succeeds (default true).
  void SetInitSucceeds(bool on) { _initSucceeds = on; }
  // Calls the hide-game callback on a later frame.
  void InjectHideGame(bool isGameShown);
  int activations() const { return _activations; }

 private:
  bool _initialized = false, _initSucceeds = true;
  std::function<void(bool)> _onHideGame;
  int _activations = 0;
};

}  // namespace platform
