/*
 * Init stores the hide-game callback at once and defers completion, which sets _initialized before
 * calling back; InjectHideGame is deferred the same way.
 */
#include "platform/sdk/SimulatedSocialSdk.h"

namespace platform {

SimulatedSocialSdk::SimulatedSocialSdk(CallbackQueue& queue) : SdkStandIn("social", queue) {}

void SimulatedSocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
  Call("Init");
  _onHideGame = std::move(onHideGame);
  Later([this, onInitComplete = std::move(onInitComplete)] {
    _initialized = _initSucceeds;
    Callback("onInitComplete", {SdkArg("initialized", _initialized)});
    if (onInitComplete) onInitComplete();
  });
}

void SimulatedSocialSdk::ActivateApp() {
  Call("ActivateApp", {SdkArg("initialized", _initialized)});
  ++_activations;
}

void SimulatedSocialSdk::InjectHideGame(bool isGameShown) {
  Later([this, isGameShown] {
    Callback("onHideGame", {SdkArg("isGameShown", isGameShown)});
    // Read at delivery, so the callback of the latest Init gets the call, or nobody before the
    // first.
    if (_onHideGame) _onHideGame(isGameShown);
  });
}

}  // namespace platform
