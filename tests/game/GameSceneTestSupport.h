#pragma once
// A game test: an engine on the stepping clock with every module and the game registered, resources rooted at
// the real resources folder, a fresh in-memory store, the toolkit hub, and a small game scene built from the
// real player, camera and joystick templates.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/ModuleTypes.h"
#include "game/flow/Game.h"
#include "game/flow/ResourcesManager.h"
#include "game/level/Map.h"
#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/progress/DataManager.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Haptics.h"
#include "platform/engine/Application.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestSupport.h"
#include "toolkit/core/QVBootstrapper.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::test {

class GameSceneTest : public platform::test::EngineTest {
 protected:
  GameSceneTest() {
    platform::Resources::SetRoot(platform::test::ResourcesDir());
    platform::test::DefineProjectLayers();
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
    platform::AppInfo::SetInstallMode(platform::InstallMode::DeveloperBuild);
    platform::Haptics::ClearRecord();
    qorvin_app::RegisterModuleTypes();
  }
  ~GameSceneTest() override {
    engine.reset();
    platform::Layers::Reset();
    platform::PlayerPrefs::SetStore(nullptr);
    platform::AppInfo::ResetOverrides();
    platform::Haptics::ClearRecord();
  }

  // A new run on a fresh engine and an empty store.
  void Restart() {
    engine.reset();
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
    engine = std::make_unique<platform::Engine>();
  }

  // The hub from the resource "QVManager", as the start-up hook makes it.
  Tessarel::QVManager* StartHub() {
    Tessarel::QVBootstrapper::ExecuteQVManager();
    EXPECT_TRUE(Tessarel::QVManager::instance) << "the hub did not start";
    return Tessarel::QVManager::instance.get();
  }

  // Game (with its managers and a canvas holding the joystick and six bare screens), the player and the camera
  // rig; nothing has started yet.
  void BuildScene(int numberMaps = 3, int ignoreFirstMapRandom = 1, bool withJoystick = true) {
    const std::string game = R"({"name": "Game",
      "components": [{"type": "Game", "menuHome": "Canvas/MenuHome", "menuGame": "Canvas/MenuGame",
                      "menuLose": "Canvas/MenuLose", "menuWin": "Canvas/MenuWin",
                      "menuSelectPower": "Canvas/MenuSelectPower", "menuUpgradePower": "Canvas/MenuUpgradePower"},
                     {"type": "DataManager"},
                     {"type": "ResourcesManager", "numberMaps": )" +
                             std::to_string(numberMaps) + R"(, "ignoreFirstMapRandom": )" +
                             std::to_string(ignoreFirstMapRandom) + R"(}],
      "children": [{"template": "Game/CurrencyManager", "name": "CurrencyManager"},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        )" + std::string(withJoystick ? R"({"template": "UI/Joystick", "name": "Joystick"},)" : "") +
                             R"(
        {"name": "MenuHome", "components": [{"type": "MenuHome"}]},
        {"name": "MenuGame", "components": [{"type": "MenuGame"}]},
        {"name": "MenuLose", "components": [{"type": "MenuLose"}]},
        {"name": "MenuWin", "components": [{"type": "MenuWin"}]},
        {"name": "MenuSelectPower", "components": [{"type": "MenuSelectPower"}]},
        {"name": "MenuUpgradePower", "components": [{"type": "MenuUpgradePower"}]}]}]})";
    gameObject = engine->InstantiateJson(game, "game-core test");
    ASSERT_NE(gameObject, nullptr);
    playerObject = Spawn("Player/Player");
    rigObject = Spawn("Camera/CameraRig");
  }

  platform::GameObject* Spawn(const std::string& path) {
    platform::GameObject* source = platform::Resources::LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    return source ? engine->Instantiate(*source) : nullptr;
  }

  // BuildScene, then the first frame: Game enters Home and builds the first map; then until its entry elevator
  // has let the player out.
  void StartGame(int numberMaps = 3, int ignoreFirstMapRandom = 1) {
    StartHub();
    BuildScene(numberMaps, ignoreFirstMapRandom);
    Frames(2);
    WaitForPlayer();
  }

  // A map with an entry elevator hides the player until the elevator's animation lets it out.
  void WaitForPlayer() {
    for (int i = 0; i < 60 * 3 && !playerObject->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(playerObject->activeSelf()) << "the entry elevator never showed the player";
  }

  // The lines of a trace file, one JSON object each.
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  Game& game() { return *QVBehaviour::GAME; }
  Player& player() { return *QVBehaviour::PLAYER; }
  PlayerMovement& movement() { return *player().playerMovement; }
  Cam& cam() { return *QVBehaviour::CAM; }

  platform::GameObject* gameObject = nullptr;
  platform::GameObject* playerObject = nullptr;
  platform::GameObject* rigObject = nullptr;
};

}  // namespace Qorvin::test
