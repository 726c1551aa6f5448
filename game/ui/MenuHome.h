#pragma once
// The home screen: play (to the power selection) and settings.

#include "game/ui/AMenu.h"

namespace platform {
class Button;
}

namespace Qorvin {

class MenuHome : public AMenu {
 public:
  platform::Ref<platform::Button> bPlay;
  platform::Ref<platform::Button> bSetting;

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;
  void Display() override;

 private:
  void OnPlayInterstitialDone();
};

}  // namespace Qorvin
