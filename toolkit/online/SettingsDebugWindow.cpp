/*
 * Runs the debug panes: the code pane, the list of entries, the A/B choice and one text input pane
 * shared by the input entries. Init wires the buttons and adds the built-in entries; the static
 * Add functions append the game's own to the window found through SettingManager. Pressing an
 * input entry stores its action in _currentInputAction, and the OK button runs it on the typed
 * text. The parse functions return nothing for a refused text, which the built-in actions turn
 * into an exception that OnInputOk catches.
 */
#include "toolkit/online/SettingsDebugWindow.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Strings.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Sdk.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/ABTestingManager.h"
#include "toolkit/online/AdsManager.h"
#include "toolkit/online/SettingManager.h"
#include "toolkit/online/SettingsWindow.h"

namespace Qorvin::Tessarel {
namespace {}  // namespace

void SettingsDebugWindow::Fields(platform::FieldVisitor& v) {
  v("pwdPopup", pwdPopup);
  v("pwdInput", pwdInput);
  v("bPwdCancel", bPwdCancel);
  v("bPwdOk", bPwdOk);
  v("cheatsWindow", cheatsWindow);
  v("bClose", bClose);
  v("pfDebugButton", pfDebugButton);
  v("cheatsContent", cheatsContent);
  v("bMaxDebugger", bMaxDebugger);
  v("bChooseAB", bChooseAB);
  v("abInputWindow", abInputWindow);
  v("abDropdown", abDropdown);
  v("bAbCancel", bAbCancel);
  v("bAbOk", bAbOk);
  v("customInputWindow", customInputWindow);
  v("customInput", customInput);
  v("bInputCancel", bInputCancel);
  v("bInputOk", bInputOk);
}

// std::from_chars ignores the device's locale but accepts neither leading spaces nor a plus sign,
// hence the trimming before it.
std::optional<double> SettingsDebugWindow::ParseNumber(std::string_view text) {
  text = platform::Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "1.5s" stops at the "s" and "1,5" at the comma, so both are
  // refused. from_chars itself accepts "inf" and "nan", which the isfinite test turns away.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<float> SettingsDebugWindow::ParseFloat(std::string_view text) {
  const std::optional<double> value = ParseNumber(text);
  // The range is tested on the double, before the cast, since converting a value outside a float's
  // range is undefined. "1e39" is refused here.
  if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  const auto single = static_cast<float>(*value);
  // "1e-60" is a valid double but becomes 0 as a float, so it is refused, while a typed "0"
  // passes.
  if (*value != 0 && single == 0.f) return std::nullopt;
  return single;
}

std::optional<float> SettingsDebugWindow::ParseTimeScale(std::string_view text) {
  const std::optional<float> value = ParseFloat(text);
  // Both ends are allowed, so 0, which stops scaled time, is accepted.
  if (!value || *value < 0.f || *value > platform::Time::maximumTimeScale) return std::nullopt;
  return value;
}

// The shortest text that reads back as the same float: 0.1 shows as "0.1", not as its double.
std::string SettingsDebugWindow::FormatNumber(float value) {
  // 32 characters hold the shortest form of any float, so the error code needs no test. to_chars
  // writes no terminator; the end pointer gives the length.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof(text), value);
  return std::string(text, result.ptr);
}

void SettingsDebugWindow::OnEnable() { Reset(); }

// Runs each time the window is enabled, so a pane left open earlier does not reappear. The stored
// flag picks between the code pane and the entries; without a data manager the code pane is shown.
void SettingsDebugWindow::Reset() {
  const QVDataManager* data = QVManager::Find<QVDataManager>();
  const bool opened = data && data->GetDebugWindowOpened();
  if (pwdPopup) pwdPopup->SetActive(!opened);
  if (cheatsWindow) cheatsWindow->SetActive(opened);
  if (abInputWindow) abInputWindow->SetActive(false);
  if (customInputWindow) customInputWindow->SetActive(false);
}

bool SettingsDebugWindow::IsPasswordValid() const {
  const QVConfig* config = QVManager::FindConfig();
  // A game without an id has no code, and an empty entry never unlocks.
  return config && pwdInput && !config->gameQvId.empty() && pwdInput->text() == config->gameQvId;
}

// Meant to run once per window: a second call would add the listeners and the built-in entries
// again.
void SettingsDebugWindow::Init() {
  const auto hideSelf = [this] { gameObject().SetActive(false); };
  if (bClose) bClose->onClick.AddListener(this, hideSelf);

  if (bPwdCancel) bPwdCancel->onClick.AddListener(this, hideSelf);
  if (pwdInput)
    pwdInput->onValueChanged.AddListener(this, [this](const std::string&) {
      // Typing turns the text black again after a refused code has turned it red.
      if (pwdInput) pwdInput->SetTextColor(platform::Color(0.f, 0.f, 0.f, 1.f));
    });
  if (bPwdOk)
    bPwdOk->onClick.AddListener(this, [this] {
      if (IsPasswordValid()) {
        // Storing the flag makes Reset go straight to the entries from the next opening on; the
        // two lines below switch the panes for the current one.
        if (QVDataManager* data = QVManager::Find<QVDataManager>()) data->SetDebugWindowOpened(true);
        if (pwdPopup) pwdPopup->SetActive(false);
        if (cheatsWindow) cheatsWindow->SetActive(true);
      } else if (pwdInput) {
        pwdInput->SetTextColor(platform::Color(1.f, 0.f, 0.f, 1.f));
      }
    });

  if (bMaxDebugger) bMaxDebugger->onClick.AddListener(this, [] { platform::Sdk::Mediation().ShowMediationDebugger(); });

  const QVConfig* config = QVManager::FindConfig();
  if (bChooseAB) {
    // Without samples in the config the button cannot be pressed, and the A/B pane is neither
    // filled nor wired.
    const bool samples = config && !config->ABSamples.empty();
    bChooseAB->SetInteractable(samples);
    if (samples) {
      if (abDropdown) {
        abDropdown->ClearOptions();
        // "control" comes first, ahead of the config's samples, so a config with samples "a" and
        // "b" offers control, a, b.
        std::vector<std::string> choices{"control"};
        choices.insert(choices.end(), config->ABSamples.begin(), config->ABSamples.end());
        abDropdown->AddOptions(choices);
      }
      bChooseAB->onClick.AddListener(this, [this] {
        if (abInputWindow) abInputWindow->SetActive(true);
      });
      if (bAbCancel)
        bAbCancel->onClick.AddListener(this, [this] {
          if (abInputWindow) abInputWindow->SetActive(false);
        });
      if (bAbOk)
        bAbOk->onClick.AddListener(this, [this] {
          const std::string chosen = abDropdown ? abDropdown->selectedText() : "control";
          // Wipe first so the chosen sample is the one thing kept; the next launch plays as a new install in it.
          platform::PlayerPrefs::DeleteAll();
          ABTestingManager* ab = QVManager::Find<ABTestingManager>();
          QVDataManager* data = QVManager::Find<QVDataManager>();
          // Both managers are needed to keep the choice. The wipe above and the quit below happen
          // either way.
          if (ab && data) data->SetPlayerSample(ab->ConvertSample(chosen, false));
          platform::Application::Quit();
        });
    }
  }

  if (bInputCancel)
    bInputCancel->onClick.AddListener(this, [this] {
      if (customInputWindow) customInputWindow->SetActive(false);
    });
  if (bInputOk) bInputOk->onClick.AddListener(this, [this] { OnInputOk(); });

  // The built-in entries go on this window, whichever window the hub holds.
  const auto addInput = [this](const std::string& title, InputAction onValidate, CurrentValueSetter currentValue) {
    // CreateButton gives null when the button template or the content is not set; the entry is
    // then left out.
    if (platform::Button* button = CreateButton(title))
      SetupCustomWindow(*button, std::move(onValidate), std::move(currentValue));
  };
  addInput(
      "Change Interstitial Delay",
      [](const std::string& text) {
        const std::optional<float> value = ParseFloat(text);
        if (!value) throw std::invalid_argument("'" + text + "' is not a delay in seconds (a number a float holds)");
        // The override is a plain field on AdsManager, not written to storage here.
        if (AdsManager* ads = QVManager::Find<AdsManager>()) ads->delayInterstitialOverride = *value;
      },
      [] {
        const AdsManager* ads = QVManager::Find<AdsManager>();
        const QVConfig* config = QVManager::FindConfig();
        // A negative override counts as none. After "30" the pane shows 30; after "-1" it shows
        // the config's interval again, or 20 when there is no config.
        if (ads && ads->delayInterstitialOverride >= 0) return FormatNumber(ads->delayInterstitialOverride);
        return FormatNumber(config ? config->InterstitialInterval : 20.f);
      });
  addInput(
      "Change Timescale",
      [](const std::string& text) {
        const std::optional<float> scale = ParseTimeScale(text);
        if (!scale)
          throw std::invalid_argument("'" + text + "' is not a time scale (a number from 0 to " +
                                      FormatNumber(platform::Time::maximumTimeScale) + ")");
        platform::Time::SetTimeScale(*scale);
      },
      [] { return FormatNumber(platform::Time::timeScale()); });
}

// Applies the typed text through the action of the entry pressed last, then closes the pane. With
// no entry pressed yet it only closes the pane.
void SettingsDebugWindow::OnInputOk() {
  if (_currentInputAction) {
    const std::string text = customInput ? customInput->text() : "";
    try {
      // Actions added by the game run here too. Anything derived from std::exception is caught, so
      // an action should check its text before it changes something.
      _currentInputAction(text);
    } catch (const std::exception& e) {
      // A refused value changes nothing and leaves the pane open for another try.
      platform::Log::Error(std::string("[Tessarel][DEBUG] ") + e.what());
      return;
    }
  }
  if (customInputWindow) customInputWindow->SetActive(false);
}

// Copies the button template into the content, places it and clears its listeners, leaving the
// caller to add the action. Both built-in and game entries are made here.
platform::Button* SettingsDebugWindow::CreateButton(const std::string& buttonTitle) {
  if (!pfDebugButton || !cheatsContent) return nullptr;
  platform::Button* button = platform::InstantiateComponent(*pfDebugButton, &cheatsContent->transform());
  if (!button) return nullptr;
  button->gameObject().SetName(buttonTitle);
  // The content has no layout of its own: each entry goes one row below the one before it.
  if (auto* rect = button->gameObject().GetComponent<platform::RectTransform>()) {
    const float row = rect->sizeDelta().y + 20.f;
    // The new button is already among the children, hence the minus one. With a height of 80 a row
    // is 100, so the third child has two before it and sits at -200. Children placed in the
    // content by the template count as well.
    const auto before = static_cast<float>(cheatsContent->children().size() - 1);
    rect->SetAnchoredPosition({0.f, -row * before});
  }
  button->gameObject().SetActive(true);
  // Drops whatever the template button carried, so this must come before the caller adds its
  // listener.
  button->onClick.RemoveAllListeners();
  if (auto* label = button->gameObject().GetComponentInChildren<platform::TextBase>(true)) label->SetText(buttonTitle);
  return button;
}

void SettingsDebugWindow::SetupCustomWindow(platform::Button& button, InputAction onValidate,
                                            CurrentValueSetter currentValue) {
  // The entries share one pane, so each press must set both the text and the action, or OK would
  // apply the text to another entry. currentValue is called at the press, not at creation, so the
  // field shows the value of that moment; without it the field starts empty.
  button.onClick.AddListener(this, [this, onValidate = std::move(onValidate), currentValue = std::move(currentValue)] {
    if (customInputWindow) customInputWindow->SetActive(true);
    if (customInput) customInput->SetText(currentValue ? currentValue() : "");
    _currentInputAction = onValidate;
  });
}

// Follows hub, SettingManager, settings window and debug window, giving null as soon as one link
// is missing. The game can therefore add entries only after SettingManager::Awake has built the
// window.
SettingsDebugWindow* SettingsDebugWindow::Current() {
  const SettingManager* settings = QVManager::Find<SettingManager>();
  const SettingsWindow* window = settings ? settings->settingsWindow.get() : nullptr;
  return window ? window->debugWindow.get() : nullptr;
}

platform::Button* SettingsDebugWindow::AddDirectCustomDebug(const std::string& buttonTitle,
                                                            std::function<void()> onClick) {
  SettingsDebugWindow* window = Current();
  platform::Button* button = window ? window->CreateButton(buttonTitle) : nullptr;
  // The debug window is passed as the listener's owner, as for the entries it adds itself. A null
  // onClick leaves a button that does nothing until the caller uses the returned pointer.
  if (button && onClick) button->onClick.AddListener(window, std::move(onClick));
  return button;
}

platform::Button* SettingsDebugWindow::AddInputCustomDebug(const std::string& buttonTitle, InputAction onValidate,
                                                           CurrentValueSetter currentValue) {
  SettingsDebugWindow* window = Current();
  platform::Button* button = window ? window->CreateButton(buttonTitle) : nullptr;
  if (button) window->SetupCustomWindow(*button, std::move(onValidate), std::move(currentValue));
  return button;
}

}  // namespace Qorvin::Tessarel
