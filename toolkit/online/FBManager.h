#pragma once
// Starts the social SDK when the config names an app id and reports the app's activation to it; while the SDK
// hides the game, game time stands still.

#include "toolkit/core/BaseManager.h"

namespace Qorvin::Tessarel {

class FBManager : public BaseManager {
 public:
  // The config names a social app id; the SDK callbacks act only then.
  bool _isEnable = false;

  void InitCallback();
  // The SDK hides (false) or shows (true) the game.
  void OnHideGame(bool isGameShown);

  int ExecutionOrder() const override;
  void Awake() override;
};

// Starts the analytics SDK: checks its dependencies and switches collection on whatever the check says.
class FirebaseManager : public BaseManager {
 public:
  int ExecutionOrder() const override;
  void Start() override;
};

}  // namespace Qorvin::Tessarel
