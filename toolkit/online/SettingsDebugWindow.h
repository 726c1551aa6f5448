#pragma once
// The debug window inside the settings window: an access-code pane the first time on a device, then entries
// that change the interstitial delay and the time scale, open the mediation debugger, force the A/B sample,
// and whatever the game adds:
//   SettingsDebugWindow::AddDirectCustomDebug("Give 100 Mutant", [] { ... });
//   SettingsDebugWindow::AddInputCustomDebug("Set level", [](const std::string& t) { ... }, [] { return "3"; });
// An input entry's action throws std::invalid_argument for a text it refuses: the pane stays open and the
// reason goes to the error log.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"

namespace Qorvin::Tessarel {

class SettingsDebugWindow : public platform::Component {
 public:
  using CurrentValueSetter = std::function<std::string()>;
  using InputAction = std::function<void(const std::string&)>;

  platform::Ref<platform::GameObject> pwdPopup;
  platform::Ref<platform::InputField> pwdInput;
  platform::Ref<platform::Button> bPwdCancel;
  platform::Ref<platform::Button> bPwdOk;
  platform::Ref<platform::GameObject> cheatsWindow;
  platform::Ref<platform::Button> bClose;
  platform::Ref<platform::Button> pfDebugButton;
  platform::Ref<platform::GameObject> cheatsContent;
  platform::Ref<platform::Button> bMaxDebugger;
  platform::Ref<platform::Button> bChooseAB;
  platform::Ref<platform::GameObject> abInputWindow;
  platform::Ref<platform::Dropdown> abDropdown;
  platform::Ref<platform::Button> bAbCancel;
  platform::Ref<platform::Button> bAbOk;
  platform::Ref<platform::GameObject> customInputWindow;
  platform::Ref<platform::InputField> customInput;
  platform::Ref<platform::Button> bInputCancel;
  platform::Ref<platform::Button> bInputOk;
  InputAction _currentInputAction;

  void Init();
  void Reset();

  // Entries of the debug window of the run's settings window; null while there is none.
  static platform::Button* AddDirectCustomDebug(const std::string& buttonTitle, std::function<void()> onClick);
  static platform::Button* AddInputCustomDebug(const std::string& buttonTitle, InputAction onValidate,
                                               CurrentValueSetter currentValue = nullptr);

  platform::Button* CreateButton(const std::string& buttonTitle);
  void SetupCustomWindow(platform::Button& button, InputAction onValidate, CurrentValueSetter currentValue);
  bool IsPasswordValid() const;

  // A decimal number written the same way on every device ("0.5", "-1", "2e1"; a comma is no decimal point),
  // or nothing; infinities and NaN are refused.
  static std::optional<double> ParseNumber(std::string_view text);
  // A number a float holds as written: refused beyond a float's range and when a value other than 0 would be
  // stored as 0.
  static std::optional<float> ParseFloat(std::string_view text);
  // The time scale an entry of "Change Timescale" asks for: a number from 0 to the engine's largest scale.
  static std::optional<float> ParseTimeScale(std::string_view text);
  static std::string FormatNumber(float value);

  void OnEnable() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static SettingsDebugWindow* Current();
  void OnInputOk();
};

}  // namespace Qorvin::Tessarel
