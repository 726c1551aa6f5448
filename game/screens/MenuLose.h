#pragma once
// The lose screen: retry goes back home.

#include "game/screens/AMenu.h"

namespace platform {
class Button;
}

namespace Qorvin {

class MenuLose : public AMenu {
 public:
  platform::Ref<platform::Button> bRetry;

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void OnRetryInterstitialDone();
};

}  // namespace Qorvin
