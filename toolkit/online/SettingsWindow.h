#pragma once
// The settings window: sound effects and music (a switch and a 0-10 slider each), vibration, the language
// list, the data-privacy entry and the version line, whose double press opens the debug window in test
// builds. SettingManager builds it hidden at start-up and shows it on request.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "toolkit/core/BaseManager.h"

// A toggle whose check graphic shows while it is off (a "muted" cross over a sound icon). It stands outside
// the toolkit's namespace, as the inspector attributes do.
class QVInvertedToggle : public platform::Toggle {
 public:
  void InvertGraphic(bool value);
  void Awake() override;
  void Start() override;

 protected:
  void PlayEffect() override;
};

namespace Qorvin::Tessarel {

class QVManager;
class SettingsDebugWindow;
class SettingsWindow;

// One language choice of the settings window.
class LangSelector : public platform::Component {
 public:
  platform::Ref<platform::Button> bLang;
  platform::Ref<platform::Image> icon;
  std::string _lang;

  void Init(const std::string& lang, std::function<void()> onChoose);
  void Fields(platform::FieldVisitor& v) override;
};

class SettingsWindow : public platform::Component {
 public:
  // Presses on the version line closer than this (real seconds) open the debug window.
  static constexpr float VERSION_DOUBLE_PRESS = 0.3f;

  platform::Ref<platform::Button> bClose;
  platform::Ref<platform::Button> bCloseBlackBG;
  platform::Ref<platform::Button> bDataPrivacy;
  platform::Ref<platform::GameObject> buttonsParent;
  platform::Ref<platform::GameObject> panelBts;
  platform::Ref<platform::GameObject> soundEffectsParent;
  platform::Ref<platform::Toggle> bSoundEffect;
  platform::Ref<platform::Slider> sSoundEffect;
  platform::Ref<platform::GameObject> soundMusicParent;
  platform::Ref<platform::Toggle> bSoundMusic;
  platform::Ref<platform::Slider> sSoundMusic;
  platform::Ref<platform::Toggle> bVibration;
  platform::Ref<platform::Button> bLang;
  platform::Ref<platform::Image> iLang;
  platform::Ref<platform::GameObject> langsContent;
  // Element 0 is the model of every language choice.
  std::vector<platform::Ref<LangSelector>> langSelectors;
  platform::Ref<platform::Text> tVersion;
  platform::Ref<platform::Button> bVersion;
  platform::Ref<SettingsDebugWindow> debugWindow;
  // Real time of the last press on the version line (none yet: a single press never opens anything).
  float _versionLastClick = -std::numeric_limits<float>::infinity();
  platform::Ref<QVManager> qvManager;

  void Show();
  virtual void Init();
  // "v" + app version + "  sdk" + toolkit version, and " (sample)" when the player has an A/B sample.
  static std::string VersionLine(const std::string& appVersion, const std::string& sample);

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void InitLanguages();
  void InitSounds();
  void OnVersionPressed();
  // Binds a switch and its 0-10 slider to a setting.
  void Couple(platform::Toggle& toggle, platform::Slider& slider, std::function<void(bool)> switchAction,
              std::function<void(float)> sliderAction);
  void ShowMainRows();
};

}  // namespace Qorvin::Tessarel
