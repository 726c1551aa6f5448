#pragma once
// The win screen. For now it only shows itself and goes home; it also holds the unlock panel.

#include "game/ui/AMenu.h"

namespace platform {
class Button;
}

namespace Qorvin {

class MenuWin : public AMenu {
 public:
  platform::Ref<platform::Button> bNext;
  platform::Ref<platform::Button> bNoThanks;

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;
  void Display() override;

 private:
  void GoHomeAfterInterstitial();
};

}  // namespace Qorvin
