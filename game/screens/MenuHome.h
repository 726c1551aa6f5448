#pragma once
// The home screen: play (to the power selection) and settings.

#include "game/screens/AMenu.h"

namespace platform {
class Button;
class TextBase;
}  // namespace platform

namespace Qorvin {

class MenuHome : public AMenu {
 public:
  platform::Ref<platform::Button> bPlay;
  platform::Ref<platform::Button> bSetting;
  // Optional: the floor the next level is played on.
  platform::Ref<platform::TextBase> levelText;

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;
  void Display() override;

 private:
  void OnPlayInterstitialDone();
};

}  // namespace Qorvin
