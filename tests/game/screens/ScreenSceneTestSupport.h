#pragma once
// A game test on the real screen templates: Game with its progress, the currency and power managers, and a
// canvas holding the home, win and upgrade screens as the game scene names them ("/Game/Canvas/MenuHome"...),
// over an in-memory store. Nothing has started until the first frame.

#include <memory>
#include <string>

#include "app/ModuleTypes.h"
#include "game/flow/Game.h"
#include "game/progress/CurrencyManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestSupport.h"

namespace Qorvin::test {

class ScreenSceneTest : public platform::test::EngineTest {
 protected:
  ScreenSceneTest() {
    platform::Resources::SetRoot(platform::test::ResourcesDir());
    platform::test::DefineProjectLayers();
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
    platform::Screen::Reset();
    qorvin_app::RegisterModuleTypes();
  }
  ~ScreenSceneTest() override {
    engine.reset();
    platform::PlayerPrefs::SetStore(nullptr);
    platform::Screen::Reset();
  }

  // Builds the scene; the first frame enters Home.
  void BuildScene() {
    root = engine->InstantiateJson(R"({"name": "Game",
      "components": [{"type": "Game", "menuHome": "Canvas/MenuHome", "menuWin": "Canvas/MenuWin",
                      "menuUpgradePower": "Canvas/MenuUpgradePower"},
                     {"type": "DataManager"}],
      "children": [{"template": "Game/SpellsManager", "name": "SpellsManager"},
        {"template": "Game/CurrencyManager", "name": "CurrencyManager"},
        {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"},
           {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}],
         "children": [{"template": "UI/MenuHome", "name": "MenuHome"}, {"template": "UI/MenuWin", "name": "MenuWin"},
                      {"template": "UI/MenuUpgradePower", "name": "MenuUpgradePower"}]}]})",
                                   "screen scene test");
    std::string errors;
    for (const auto& e : log.texts(platform::LogLevel::Error)) errors += e + "\n";
    ASSERT_NE(root, nullptr) << errors;
  }

  platform::GameObject* Find(const std::string& path) const { return root ? root->FindPath(path) : nullptr; }
  template <class T>
  T& At(const std::string& path) const {
    platform::GameObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) throw std::runtime_error("no component at " + path);
    return *c;
  }

  Game& game() const { return *QVBehaviour::GAME; }
  static int Mutant() { return CurrencyManager::Instance->GetCurrency(CurrencyManager::CurrencyType::Mutant); }
  static void SetMutant(int v) { CurrencyManager::Instance->SetCurrency(CurrencyManager::CurrencyType::Mutant, v); }

  platform::GameObject* root = nullptr;
};

}  // namespace Qorvin::test
