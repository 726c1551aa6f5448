/*
 * Fills the settings window and ties its controls to the managers that hold the values. Awake
 * hides the window and stores the hub, Init then wires the rows once, and Show brings it up at the
 * main rows. The config decides whether the sound, music and vibration rows appear, and the number
 * of language tables decides about the language button. Most listeners look their manager up when
 * they fire instead of keeping a pointer from Init. LangSelector is one row of the language list,
 * and QVInvertedToggle draws its graphic while off.
 */
#include "toolkit/online/SettingsWindow.h"

#include "platform/device/AppInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "toolkit/core/I18nManager.h"
#include "toolkit/core/I18nResourcesManager.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/core/SoundManager.h"
#include "toolkit/core/VibrationManager.h"
#include "toolkit/online/ABTestingManager.h"
#include "toolkit/online/AdsManager.h"
#include "toolkit/online/SettingsDebugWindow.h"

// ---- QVInvertedToggle

void QVInvertedToggle::InvertGraphic(bool value) {
  platform::Graphic* g = graphic.get();
  if (!g) return;
  // Only the alpha changes, so the tint set on the graphic is kept.
  platform::Color tint = g->rendererColor();
  tint.a = value ? 0.f : 1.f;
  g->SetRendererColor(tint);
}

void QVInvertedToggle::Awake() {
  Toggle::Awake();
  onValueChanged.AddListener(this, [this](bool value) { InvertGraphic(value); });
}

void QVInvertedToggle::Start() {
  Toggle::Start();
  // The listener added in Awake reacts to changes only, so the initial state is drawn here.
  InvertGraphic(isOn());
}

// The toggle's own effect would show the check while on; this one shows it while off.
void QVInvertedToggle::PlayEffect() { InvertGraphic(isOn()); }

namespace Qorvin::Tessarel {

// ---- LangSelector

void LangSelector::Fields(platform::FieldVisitor& v) {
  v("bLang", bLang);
  v("icon", icon);
  v("_lang", _lang);
}

// Can be called again on the same row: the sprite is replaced and the old listener removed, so one
// press does not set two languages.
void LangSelector::Init(const std::string& lang, std::function<void()> onChoose) {
  _lang = lang;
  if (icon) icon->SetSprite(I18nResourcesManager::GetSprite(_lang));
  if (!bLang) return;
  bLang->onClick.RemoveAllListeners();
  bLang->onClick.AddListener(this, [this, onChoose = std::move(onChoose)] {
    // The language is set before onChoose runs, because the window's callback reads the current
    // language's flag.
    if (I18nManager* i18n = QVManager::Find<I18nManager>()) i18n->SetLanguage(_lang);
    if (onChoose) onChoose();
  });
}

// ---- SettingsWindow

void SettingsWindow::Fields(platform::FieldVisitor& v) {
  v("bClose", bClose);
  v("bCloseBlackBG", bCloseBlackBG);
  v("bDataPrivacy", bDataPrivacy);
  v("buttonsParent", buttonsParent);
  v("panelBts", panelBts);
  v("soundEffectsParent", soundEffectsParent);
  v("bSoundEffect", bSoundEffect);
  v("sSoundEffect", sSoundEffect);
  v("soundMusicParent", soundMusicParent);
  v("bSoundMusic", bSoundMusic);
  v("sSoundMusic", sSoundMusic);
  v("bVibration", bVibration);
  v("bLang", bLang);
  v("iLang", iLang);
  v("langsContent", langsContent);
  v("langSelectors", langSelectors);
  v("tVersion", tVersion);
  v("bVersion", bVersion);
  v("debugWindow", debugWindow);
}

// Must run before Init, which takes the hub from qvManager; without it the vibration switch would
// not receive its stored value.
void SettingsWindow::Awake() {
  qvManager = QVManager::instance;
  gameObject().SetActive(false);
}

void SettingsWindow::Show() {
  gameObject().SetActive(true);
  // Closing only hides the window, so a language list left open would still be there without this.
  ShowMainRows();
}

void SettingsWindow::ShowMainRows() {
  if (buttonsParent) buttonsParent->SetActive(true);
  if (langsContent) langsContent->SetActive(false);
}

// Version "1.4.2" and sample "b" give "v1.4.2", two spaces, "sdk" with the toolkit version, then "
// (b)". An empty sample drops the brackets.
std::string SettingsWindow::VersionLine(const std::string& appVersion, const std::string& sample) {
  std::string line = "v" + appVersion + "  sdk" + QVConfig::VERSION;
  if (!sample.empty()) line += " (" + sample + ")";
  return line;
}

void SettingsWindow::Init() {
  QVManager* hub = qvManager.get();
  const QVConfig* config = QVManager::FindConfig();

  // A square screen is treated like a portrait one, since only a width above the height selects
  // 0.69.
  if (auto* scaler = gameObject().GetComponentInParent<platform::CanvasScaler>())
    scaler->matchWidthOrHeight = platform::Screen::width() > platform::Screen::height() ? 0.69f : 0.f;

  InitLanguages();

  const auto hide = [this] { gameObject().SetActive(false); };
  if (bClose) bClose->onClick.AddListener(this, hide);
  if (bCloseBlackBG) bCloseBlackBG->onClick.AddListener(this, hide);
  if (bDataPrivacy)
    bDataPrivacy->onClick.AddListener(this, [] {
      if (AdsManager* ads = QVManager::Find<AdsManager>()) ads->DisplayGDPR();
    });

  if (bVibration) {
    const bool shown = config && config->Vibration;
    bVibration->gameObject().SetActive(shown);
    if (shown) {
      // The stored value is set before the listener is added; the other way round, opening the
      // window could save the value again and trigger an impact.
      if (const QVDataManager* data = hub ? hub->dataManager.get() : nullptr) bVibration->SetIsOn(data->GetVibration());
      bVibration->onValueChanged.AddListener(this, [](bool on) {
        if (QVDataManager* data = QVManager::Find<QVDataManager>()) data->SetVibration(on);
        if (VibrationManager* vibration = QVManager::Find<VibrationManager>()) vibration->LightImpact(0.03f, "");
      });
    }
  }

  InitSounds();

  if (tVersion) {
    std::string sample;
    if (ABTestingManager* ab = QVManager::Find<ABTestingManager>()) sample = ab->GetPlayerSample();
    tVersion->SetText(VersionLine(platform::AppInfo::version(), sample));
  }
  // The debug window can wipe every stored value and is unlocked by the game's id, which ships with the
  // game: only test builds get the entrance.
  if (bVersion && QVManager::IsTestBuild()) bVersion->onClick.AddListener(this, [this] { OnVersionPressed(); });

  if (panelBts) {
    const auto own = [](const auto& ref) { return ref && ref->gameObject().activeSelf(); };
    // Comes after the language and vibration steps, which switch their buttons on or off. The
    // panel is hidden only when none of the four buttons is active.
    panelBts->SetActive(own(bSoundEffect) || own(bSoundMusic) || own(bVibration) || own(bLang));
  }

  if (debugWindow) debugWindow->Init();
}

void SettingsWindow::OnVersionPressed() {
  const float now = platform::Time::realtimeSinceStartup();
  // Opens the debug window on two presses less than VERSION_DOUBLE_PRESS apart. Each press becomes
  // the new reference, so after a slow pair the second press can still start a quick one.
  if (now - _versionLastClick < VERSION_DOUBLE_PRESS && debugWindow) debugWindow->gameObject().SetActive(true);
  _versionLastClick = now;
}

// Shows the language button only with two or more tables, and builds one row per table from the
// first selector.
void SettingsWindow::InitLanguages() {
  const I18nManager* i18n = QVManager::Find<I18nManager>();
  const I18nResourcesManager* resources = i18n ? i18n->i18NResourcesManager.get() : nullptr;
  const size_t n = resources ? resources->i18ns.size() : 0;
  if (bLang) bLang->gameObject().SetActive(n > 1);
  if (n < 2) return;
  const auto showFlag = [this] {
    if (const I18nManager* current = QVManager::Find<I18nManager>(); current && iLang)
      iLang->SetSprite(current->GetCurrentSprite());
  };
  showFlag();
  if (bLang)
    bLang->onClick.AddListener(this, [this] {
      if (buttonsParent) buttonsParent->SetActive(false);
      if (langsContent) langsContent->SetActive(true);
    });
  if (langSelectors.empty() || !langSelectors.front()) return;
  // A copy of the Ref, not a reference to the element: langSelectors grows in the loop and may
  // move its elements.
  const platform::Ref<LangSelector> model = langSelectors.front();
  // The model row stands for EN; every other table gets a copy of it.
  for (const auto& [code, table] : resources->i18ns) {
    LangSelector* selector = model.get();
    if (code != "EN") {
      selector = platform::InstantiateComponent(*model, langsContent ? &langsContent->transform() : nullptr);
      if (!selector) continue;
      selector->gameObject().SetName("Lang" + code);
      // One row per language below the model.
      auto* from = model->gameObject().GetComponent<platform::RectTransform>();
      auto* to = selector->gameObject().GetComponent<platform::RectTransform>();
      if (from && to) {
        // The list's size before the new row is added serves as the row number. With only the
        // model in it and a model height of 90, the first copy sits 120 below the model and the
        // second 240. EN adds nothing to the list and so leaves no gap.
        const auto row = static_cast<float>(langSelectors.size());
        to->SetAnchoredPosition(from->anchoredPosition() - platform::Vector2(0.f, row * (from->sizeDelta().y + 30.f)));
      }
      langSelectors.emplace_back(selector);
    }
    selector->Init(code, [this, showFlag] {
      showFlag();
      ShowMainRows();
    });
  }
}

// Links a switch and a slider in both directions. Pressing the switch moves the slider to 10 or 0;
// moving the slider turns the switch on for any value but 0. Dragging from 0 to 3 runs
// switchAction(true), leaves the slider at 3 and then runs sliderAction(3).
void SettingsWindow::Couple(platform::Toggle& toggle, platform::Slider& slider, std::function<void(bool)> switchAction,
                            std::function<void(float)> sliderAction) {
  const platform::Ref<platform::Slider> s(&slider);
  const platform::Ref<platform::Toggle> t(&toggle);
  // While the slider sets the switch, the switch leaves the slider where the player put it (the switch's own
  // reset to 10 would store full volume and show 10 instead of the value chosen).
  auto fromSlider = std::make_shared<bool>(false);
  toggle.onValueChanged.AddListener(this, [s, fromSlider, switchAction](bool on) {
    switchAction(on);
    if (!*fromSlider && s) s->SetValue(on ? 10.f : 0.f);
  });
  slider.onValueChanged.AddListener(this, [t, fromSlider, sliderAction](float value) {
    if (t) {
      *fromSlider = true;
      t->SetIsOn(value != 0.f);
      *fromSlider = false;
    }
    // Runs after the switch has been updated, so the slider's value is the last one written.
    sliderAction(value);
  });
}

void SettingsWindow::InitSounds() {
  const QVConfig* config = QVManager::FindConfig();
  SoundManager* sound = QVManager::Find<SoundManager>();
  const bool effects = config && config->SoundEffect;
  const bool music = config && config->SoundMusic;
  if (soundEffectsParent) soundEffectsParent->SetActive(effects);
  if (soundMusicParent) soundMusicParent->SetActive(music);
  // The sliders run from 0 to 10, the stored volumes from 0 to 1.
  if (effects && sound && bSoundEffect && sSoundEffect) {
    // The stored values are shown without notifying and before the two are coupled, so filling the
    // row writes nothing back. A stored volume of 0.5 puts the slider at 5, and moving it to 7
    // stores 0.7.
    bSoundEffect->SetIsOnWithoutNotify(sound->AreEffectsEnabled());
    sSoundEffect->SetValueWithoutNotify(10.f * sound->GetEffectsVolume());
    Couple(
        *bSoundEffect, *sSoundEffect,
        [](bool on) {
          if (SoundManager* s = QVManager::Find<SoundManager>()) s->EnableEffects(on);
        },
        [](float value) {
          if (SoundManager* s = QVManager::Find<SoundManager>()) s->SetEffectsVolume(value / 10.f);
        });
  }
  // Music is set up separately from effects, so either row works when the config turns the other
  // off.
  if (music && sound && bSoundMusic && sSoundMusic) {
    bSoundMusic->SetIsOnWithoutNotify(sound->IsMusicEnabled());
    sSoundMusic->SetValueWithoutNotify(10.f * sound->GetMusicVolume());
    Couple(
        *bSoundMusic, *sSoundMusic,
        [](bool on) {
          if (SoundManager* s = QVManager::Find<SoundManager>()) s->EnableMusic(on);
        },
        [](float value) {
          if (SoundManager* s = QVManager::Find<SoundManager>()) s->SetMusicVolume(value / 10.f);
        });
  }
}

}  // namespace Qorvin::Tessarel
