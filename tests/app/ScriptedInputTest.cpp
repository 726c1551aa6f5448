// Scripted taps, walks and dumps against a small scene with menus, a joystick and a player.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/ScriptedInput.h"
#include "platform/camera/Camera.h"
#include "platform/camera/RegisterCameraTypes.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Trace.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedMediationSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/UiInput.h"
#include "tests/support/TestSupport.h"

namespace qorvin_app {
namespace {

using platform::GameObject;
using platform::Vector3;

// Moves its object the way the game's movement reads the stick: camera-right * x + camera-forward * y, on the
// ground plane.
struct StickMover : platform::Component {
  float speed = 1.f;
  void Fields(platform::FieldVisitor& v) override { v("speed", speed); }
  void Update() override {
    const platform::Joystick* stick = platform::UiInput::FindJoystick();
    const platform::Camera* camera = platform::Camera::main();
    if (!stick || !camera) return;
    Vector3 forward = camera->transform().forward();
    Vector3 right = camera->transform().right();
    forward.y = right.y = 0.f;
    const Vector3 move = glm::normalize(right) * stick->Horizontal() + glm::normalize(forward) * stick->Vertical();
    transform().SetPosition(transform().position() + move * speed * platform::Time::deltaTime());
  }
};

class ScriptedInputTest : public platform::test::EngineTest {
 protected:
  ScriptedInputTest() {
    platform::RegisterUiTypes();
    platform::RegisterCameraTypes();
    platform::ComponentRegistry::Register<StickMover>("StickMover");
    ConnectScriptedInput();
    EXPECT_TRUE(engine->LoadSceneNow("app/Walk"));
  }
  ~ScriptedInputTest() override {
    platform::Trace::Close();
    Input() = InputBridge{};
  }

  void Run(const std::string& scriptText, double seconds) {
    std::string error;
    auto script = ParseScript(scriptText, error);
    ASSERT_TRUE(script) << error;
    Options o;
    o.seconds = seconds;
    std::atomic<bool> stop{false};
    RunHeadless(*engine, o, *script, stop);
  }

  void OpenTrace() {
    _trace = dataDir.path() / "trace.jsonl";
    EXPECT_TRUE(platform::Trace::Open(_trace.string()));
  }
  std::vector<nlohmann::json> TraceLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(_trace);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  GameObject& Object(std::string_view path) {
    auto found = FindByPathEnding(path, true);
    EXPECT_EQ(found.size(), 1u) << path;
    return *found.front();
  }
  Vector3 HeroAt() { return Object("Hero").transform().position(); }
  // Every button of the scene calls heard with its object when clicked.
  void OnEveryClick(const std::function<void(GameObject&)>& heard) {
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
      if (auto* b = o.GetComponent<platform::Button>()) b->onClick.AddListener([heard, &o] { heard(o); });
      for (const auto& child : o.children()) visit(*child);
    };
    for (const auto& root : engine->roots()) visit(*root);
  }

 private:
  std::filesystem::path _trace;
};

TEST_F(ScriptedInputTest, TapReachesTheTopMostMatchingButton) {
  struct Case {
    const char* tap;
    const char* hide;             // object made inactive first
    const char* notInteractable;  // button made non-interactable first
    const char* clicked;          // parent of the button clicked, or "" for none
  };
  const Case cases[] = {
      {"bPlay", "", "", "Dialog"},                 // the canvas of higher order, though earlier in the scene
      {"bPlay", "Popups", "", "MenuSelectPower"},  // same canvas: the one drawn last
      {"bPlay", "Popups", "MenuSelectPower/bPlay", "MenuHome"},
      {"MenuHome/bPlay", "", "", "MenuHome"},
      {"Menus/MenuSelectPower/bPlay", "", "", "MenuSelectPower"},
      {"Home/bPlay", "", "", ""},  // whole names only
      {"Dialog/bPlay", "Popups", "", ""},
  };
  for (const Case& c : cases) {
    engine->LoadSceneNow("app/Walk");
    std::string clicked;
    for (GameObject* b : FindByPathEnding("bPlay", true))
      b->GetComponent<platform::Button>()->onClick.AddListener([&clicked, b] { clicked = b->parent()->name(); });
    if (*c.hide) Object(c.hide).SetActive(false);
    if (*c.notInteractable) Object(c.notInteractable).GetComponent<platform::Button>()->SetInteractable(false);
    EXPECT_EQ(TapPathEnding(c.tap), *c.clicked != '\0') << c.tap;
    EXPECT_EQ(clicked, c.clicked) << c.tap << " hiding '" << c.hide << "'";
  }
}

TEST_F(ScriptedInputTest, ATapPressesOnlyWhatAFingerCouldReachAtTheButtonsCentre) {
  platform::AdNetworkSettings network;
  network.loadLatency = 0;
  network.autoClose = false;
  platform::Sdk::SetDefaultAdNetwork(network);
  platform::SimulatedMediationSdk* ads = platform::Sdk::SimulatedMediation();
  ASSERT_NE(ads, nullptr);
  ads->LoadInterstitial("inter");
  ads->CreateBanner("banner", platform::BannerPosition::BottomCenter);
  Frames(3);
  platform::Sdk::SetDefaultAdNetwork({});

  enum class Ad { None, Fullscreen, Banner };
  struct Case {
    const char* tap;
    const char* shown;  // object made active first
    Ad ad;
    const char* pressed;  // "Parent/button" pressed, or ""
    const char* refusal;  // what the tap says when it presses nothing
  };
  const Case cases[] = {
      // Its own icon takes the touch for it; a pane that lets touches through does not cover it.
      {"MenuHome/bPlay", "", Ad::None, "MenuHome/bPlay", ""},
      {"MenuHome/bPlay", "Backdrop", Ad::None, "", "tap 'MenuHome/bPlay' refused: covered by Popups/Backdrop"},
      {"bPlay", "Backdrop", Ad::None, "Dialog/bPlay", ""},  // the dialog over its own backdrop
      {"bHelp", "", Ad::None, "", "tap 'bHelp' refused: covered by Menus/MenuHome/Ribbon"},
      {"bRate", "", Ad::None, "", "tap 'bRate' refused: covered by Popups/Dialog/bPlay"},  // another button on top
      {"bFar", "", Ad::None, "", "tap 'bFar' refused: it is off screen"},
      {"bBare", "", Ad::None, "", "tap 'bBare' refused: nothing at its centre takes a touch"},
      {"bShop", "", Ad::None, "MenuHome/bShop", ""},
      {"bShop", "", Ad::Banner, "", "tap 'bShop' refused: covered by the banner ad"},
      {"MenuHome/bPlay", "", Ad::Banner, "MenuHome/bPlay", ""},
      {"Dialog/bPlay", "", Ad::Fullscreen, "", "tap 'Dialog/bPlay' refused: covered by the full-screen ad"},
      {"Nowhere", "", Ad::None, "", "no active button named 'Nowhere'"},
  };
  for (const Case& c : cases) {
    engine->LoadSceneNow("app/Walk");
    if (*c.shown) Object(c.shown).SetActive(true);
    if (c.ad == Ad::Fullscreen) ads->ShowInterstitial("inter");
    if (c.ad == Ad::Banner) ads->ShowBanner("banner");
    Frames(1);
    std::string pressed;
    OnEveryClick([&pressed](GameObject& b) { pressed = b.parent()->name() + "/" + b.name(); });
    EXPECT_EQ(TapControl(c.tap), c.refusal) << c.tap;
    EXPECT_EQ(pressed, c.pressed) << c.tap;
    if (c.ad == Ad::Fullscreen) {
      EXPECT_EQ(TapControl(kAdCloseControl), "") << "its close button is there to tap";
      EXPECT_FALSE(ads->isFullscreenAdShowing());
      ads->LoadInterstitial("inter");
      Frames(2);
    }
    if (c.ad == Ad::Banner) ads->HideBanner("banner");
  }
  EXPECT_EQ(TapControl(kAdCloseControl), "no full-screen ad to close");
}

TEST_F(ScriptedInputTest, TypingAppendsToAPrefilledFieldOrReplacesItsText) {
  struct Case {
    const char* prefilled;
    const char* typed;
    bool replace;
    const char* shown;
  };
  const Case cases[] = {
      {"20", "5", false, "205"}, {"20", "5", true, "5"},  {"", "5", true, "5"},
      {"20", "", true, ""},      {"été", "1", true, "1"},  // several bytes a character: whole characters go
  };
  for (const Case& c : cases) {
    auto* field = GameObject::Create("customInput").AddComponent<platform::InputField>();
    field->SetTextWithoutNotify(c.prefilled);
    std::vector<std::string> heard;
    field->onValueChanged.AddListener([&heard](const std::string& t) { heard.push_back(t); });
    EXPECT_TRUE(TypeInto("customInput", c.typed, c.replace)) << c.prefilled;
    EXPECT_EQ(field->text(), c.shown) << c.prefilled << " + " << c.typed;
    // A keyboard's changes: the field's listeners hear the text after every key that changed it.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), c.shown);
    field->DeactivateInputField();
    engine->DestroyImmediate(&field->gameObject());
  }
  EXPECT_FALSE(TypeInto("customInput", "5", true));
}

TEST(JoystickTowardsTest, DirectionIsTurnedByTheCameraYawOnly) {
  struct Case {
    Vector3 cameraEuler;
    Vector3 direction;
    platform::Vector2 stick;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 5}, {0, 1}},    {{0, 0, 0}, {-2, 0, 0}, {-1, 0}},
      {{60, 90, 0}, {3, 0, 0}, {0, 1}},  // pitched down and turned right: +x is ahead
      {{60, 90, 0}, {0, 0, 1}, {-1, 0}}, {{30, 180, 0}, {1, 0, 1}, {-0.7071f, -0.7071f}},
      {{90, 0, 0}, {0, 0, 1}, {0, 1}},  // straight down: the top of the screen is ahead
      {{0, 0, 0}, {0, 0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    const platform::Vector2 s = JoystickTowards(c.direction, platform::Quat::Euler(c.cameraEuler));
    EXPECT_NEAR(s.x, c.stick.x, 1e-3) << c.cameraEuler.y << " " << c.direction.x << "," << c.direction.z;
    EXPECT_NEAR(s.y, c.stick.y, 1e-3) << c.cameraEuler.y << " " << c.direction.x << "," << c.direction.z;
  }
}

TEST_F(ScriptedInputTest, ARouteOfWalksRunsInOrderAndHoldsTheLinesAfterIt) {
  OpenTrace();
  // Exit is 10 m away at 5 m/s: about 2 s each way; the dump waits for both walks though due at 0.5 s.
  Run("{\"at\": 0, \"walkTo\": \"Level/Exit\"}\n"
      "{\"at\": 0, \"dump\": \"Hero\"}\n"
      "{\"at\": 0, \"walkTo\": [0, 0], \"within\": 0.2}\n"
      "{\"at\": 0.5, \"dump\": \"Hero\"}\n",
      8);
  EXPECT_FALSE(log.Contains("timed out"));
  const auto lines = TraceLines();
  ASSERT_EQ(lines.size(), 2u);
  const auto at = [](const nlohmann::json& j) { return Vector3(j[0], j[1], j[2]); };
  EXPECT_LT(glm::distance(at(lines[0]["position"]), Vector3(6, 0, 8)), 0.5f + 0.1f);
  EXPECT_NEAR(lines[0]["t"].get<double>(), 2.0, 0.2);
  EXPECT_LT(glm::length(at(lines[1]["position"])), 0.2f + 0.1f);
  EXPECT_NEAR(lines[1]["t"].get<double>(), 4.0, 0.3);
  EXPECT_EQ(lines[1]["name"], "Hero");
  EXPECT_DOUBLE_EQ(lines[1]["components"]["StickMover"]["speed"].get<double>(), 5.0);
  EXPECT_FALSE(platform::UiInput::FindJoystick()->isPress());  // let go on arrival
}

TEST_F(ScriptedInputTest, AWalkThatCannotArriveTimesOutAndLetsGo) {
  OpenTrace();
  Run("{\"at\": 0, \"walkTo\": [100, 0], \"timeout\": 1}\n{\"at\": 0, \"dump\": \"Hero\"}\n", 3);
  EXPECT_TRUE(log.Contains("script: walkTo [100, 0] timed out"));
  auto lines = TraceLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0]["t"].get<double>(), 1.0, 0.05);
  EXPECT_NEAR(lines[0]["position"][0].get<double>(), 5.0, 0.2);  // one second at full speed towards +x
  EXPECT_FALSE(platform::UiInput::FindJoystick()->isPress());

  // A walk begun in the background cannot move; it times out there and the resume after it still comes.
  Run("{\"at\": 0, \"pause\": true}\n{\"at\": 0, \"walkTo\": \"Exit\", \"timeout\": 1}\n"
      "{\"at\": 0, \"resume\": true}\n{\"at\": 0, \"dump\": \"Hero\"}\n",
      2);
  EXPECT_TRUE(log.Contains("script: walkTo Exit timed out"));
  EXPECT_FALSE(engine->paused());
  lines = TraceLines();
  ASSERT_EQ(lines.size(), 2u);

  // Nothing to walk to, or nobody to walk: the walk ends at once with a warning.
  Run("{\"at\": 0, \"walkTo\": \"Hidden\"}\n", 0.1);
  EXPECT_TRUE(log.Contains("script: walkTo: no active object named 'Hidden'"));
  Object("Hero").SetActive(false);
  Run("{\"at\": 0, \"walkTo\": \"Exit\"}\n", 0.1);
  EXPECT_TRUE(log.Contains("script: walkTo Exit: no player in the scene"));
}

TEST_F(ScriptedInputTest, DumpReachesInactiveObjectsAndNamesAMissingOne) {
  OpenTrace();
  Run("{\"at\": 0, \"dump\": \"Hidden\"}\n{\"at\": 0, \"dump\": \"Nowhere\"}\n", 0.1);
  const auto lines = TraceLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["path"], "Level/Hidden");
  EXPECT_EQ(lines[0]["active"], false);
  EXPECT_TRUE(log.Contains("script: no object named 'Nowhere' to dump"));
}

// A finger can only aim at what the camera sees: a target behind it is refused in one line and the pointer
// stays where it was, also while a kept aim follows a target that goes behind.
TEST_F(ScriptedInputTest, AimAtRefusesATargetBehindTheCamera) {
  struct Case {
    const char* target;
    Vector3 at;  // where Hero stands; the camera at x = -8 looks along +x and 60 degrees down
    const char* warning;
  };
  const Case cases[] = {
      {"Hero", Vector3(4, 0, 0), ""},
      {"Hero", Vector3(-30, 0, 0), "script: aimAt 'Hero' refused: it is behind the camera"},
      {"Nowhere", Vector3(0), "script: aimAt: no active object named 'Nowhere' in view"},
  };
  const platform::Vector2 start(10.f, 10.f);
  for (const Case& c : cases) {
    Object("Hero").transform().SetPosition(c.at);
    log.Clear();
    Run("{\"at\": 0, \"pointer\": [10, 10]}\n{\"at\": 0.1, \"aimAt\": \"" + std::string(c.target) + "\"}\n", 0.3);
    const auto warnings = log.texts(platform::LogLevel::Warning);
    if (*c.warning) {
      EXPECT_EQ(warnings, std::vector<std::string>{c.warning}) << c.target;
      EXPECT_EQ(platform::UiInput::pointerPosition(), start) << c.target;
    } else {
      EXPECT_TRUE(warnings.empty()) << c.target;
      const Vector3 seen = platform::Camera::main()->WorldToScreenPoint(c.at);
      EXPECT_EQ(platform::UiInput::pointerPosition(), platform::Vector2(seen.x, seen.y)) << c.target;
    }
  }

  // The aim is kept frame after frame; once its target is behind, the pointer rests at its last point.
  Object("Hero").transform().SetPosition(Vector3(4, 0, 0));
  std::string error;
  auto script = ParseScript("{\"at\": 0, \"aimAt\": \"Hero\"}\n", error);
  ASSERT_TRUE(script) << error;
  ScriptPlayer player(*engine, *script);
  player.TakeDue(0.0, [](const ScriptAction&) { return true; });
  Frames(1);
  const platform::Vector2 aimed = platform::UiInput::pointerPosition();
  log.Clear();
  Object("Hero").transform().SetPosition(Vector3(-30, 0, 0));
  Frames(3);
  EXPECT_EQ(platform::UiInput::pointerPosition(), aimed);
  EXPECT_TRUE(log.texts(platform::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace qorvin_app
