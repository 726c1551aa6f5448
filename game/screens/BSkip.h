#pragma once
// The level screen's skip button: wins the level after a watched rewarded ad.

#include "game/screens/AMenu.h"

namespace platform {
class Button;
}

namespace Qorvin {

class BSkip : public AMenu {
 public:
  void Awake() override;
  void Start() override;

 private:
  void OnSkipRewarded(bool earned);

  platform::Ref<platform::Button> _bSkip;
};

}  // namespace Qorvin
