// The window front end on a real (virtual) display: the demo scene drawn, clicked, paused and covered by ads.
// CTest runs this under Xvfb with Mesa's software renderer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "platform/camera/Camera.h"
#include "platform/camera/RegisterCameraTypes.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/fx/Material.h"
#include "platform/fx/Mesh.h"
#include "platform/fx/MeshFilter.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/RegisterFxTypes.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/DropdownList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/WindowFrontEnd.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedMediationSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/UiInput.h"
#include "tests/platform/render/Pixels.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

using test::Pixels;

const Color32 kButton{46, 184, 92, 255};  // the demo's play button: (0.18, 0.72, 0.36)

// Boots the demo scene behind a real window for each test. Sound, links and pausing on lost focus
// are switched off, so a test sees just the events it injects. Tests think in UI points, with y
// growing upwards from the bottom-left; the helpers turn these into window pixels before they
// reach the front end.
class WindowFrontEndTest : public test::EngineTest {
 protected:
  void SetUp() override {
    std::string why;
    // Skipping returns from SetUp before a window exists. Googletest then leaves out the test body
    // but still runs TearDown, where resetting the empty frontEnd does nothing.
    if (!Window::DisplayAvailable(why)) {
      // CTest reads this line as "skipped", never as a pass.
      std::cout << "window tests skipped: " << why << std::endl;
      GTEST_SKIP() << why;
    }
    Resources::SetRoot(test::FixturesDir() + "/demo");
    RegisterUiTypes();
    RegisterFxTypes();
    RegisterPhysicsTypes();
    RegisterCameraTypes();
    RegisterRenderTypes();
    AdNetworkSettings ads;
    // Without latency a requested ad is loaded within the few frames the ad tests run, instead of
    // after a wait.
    ads.loadLatency = 0;
    Sdk::SetDefaultAdNetwork(ads);
    settings.sound = false;
    settings.pauseWhenInactive = false;
    settings.openLinks = false;
    OpenWindow();
    engine->Boot();
    Frames(3);
  }

  // The front end goes first, before the fixture's own members are destroyed. The screen and the
  // default ad network are static state that outlives a test, so they are put back for the next
  // test in the same process.
  void TearDown() override {
    frontEnd.reset();
    Screen::Reset();
    Sdk::SetDefaultAdNetwork({});
  }

  // Drops the old front end before opening the new one, so two never exist side by side. A test
  // that changes settings calls this again, because they are handed over when the window opens.
  void OpenWindow() {
    frontEnd.reset();
    std::string error;
    frontEnd = WindowFrontEnd::Open(settings, error);
    ASSERT_NE(frontEnd, nullptr) << error;
  }

  // At the default step 30 frames make half a second; tests that check the clock pass a rounder
  // step.
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) frontEnd->Frame(dt);
  }

  // QV_TEST_SHOTS=DIR keeps every captured frame there, to look at when a check fails.
  Pixels Capture() {
    Pixels p;
    // EXPECT rather than ASSERT, because googletest's fatal checks return without a value and so
    // cannot be used in a function that returns Pixels.
    EXPECT_TRUE(frontEnd->Capture(p.rgba, p.width, p.height));
    if (const char* dir = std::getenv("QV_TEST_SHOTS")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      // The counter belongs to the fixture object, which is new for each test. The test name in
      // front keeps the files of different tests apart, as in SomeTest-1.png and SomeTest-2.png.
      GlRenderer::SavePng(std::string(dir) + "/" + info->name() + "-" + std::to_string(++captures) + ".png", p.rgba,
                          p.width, p.height);
    }
    return p;
  }

  // Looks the path up below the root object Canvas. The result is null when the canvas, the object
  // or the component is missing, so a path handed to ScreenRectOf, which dereferences it directly,
  // must exist in the demo scene.
  template <class T>
  T* Find(const char* path) {
    GameObject* canvas = engine->FindRoot("Canvas");
    GameObject* o = canvas ? canvas->FindPath(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
  }

  Rect ScreenRectOf(const char* path) { return Find<RectTransform>(path)->screenRect(); }

  // UI points (origin bottom-left) as the window's pixels (origin top-left).
  Vector2 WindowPoint(const Vector2& ui) const { return {ui.x, static_cast<float>(frontEnd->height()) - ui.y}; }

  // Takes a UI point and flips its y for the window: at a height of 1000, a point 100 above the
  // bottom arrives as y 900. Callers run a frame before they look at the effect.
  void Inject(WindowEvent::Kind kind, const Vector2& ui, int pointer = 0) {
    WindowEvent e;
    e.kind = kind;
    e.x = WindowPoint(ui).x;
    e.y = WindowPoint(ui).y;
    e.pointerId = pointer;
    frontEnd->Inject(e);
  }

  // A whole click, followed by the one frame that lets the scene answer it, so callers can check
  // the outcome straight away.
  void Tap(const Vector2& ui) {
    const Vector2 p = WindowPoint(ui);
    frontEnd->InjectTap(p.x, p.y);
    Frames(1);
  }

  WindowFrontEndSettings settings;
  std::unique_ptr<WindowFrontEnd> frontEnd;
  test::TempDir out;
  int captures = 0;
};

TEST_F(WindowFrontEndTest, ScreenshotOfTheDemoSceneShowsTheSceneAndTheButton) {
  const std::string file = out.str() + "/demo.png";
  frontEnd->ScreenshotAt(file, 0.5);
  // The limit of 120 frames is two seconds of game time against the 0.5 asked for, so a screenshot
  // that never comes fails the test instead of hanging it.
  for (int i = 0; i < 120 && !frontEnd->screenshotWritten(); ++i) Frames(1);
  ASSERT_TRUE(frontEnd->screenshotWritten());
  EXPECT_GE(Time::time(), 0.5f);

  Pixels shot;
  ASSERT_TRUE(test::LoadPng(file, shot));
  EXPECT_EQ(shot.width, frontEnd->width());
  EXPECT_EQ(shot.height, frontEnd->height());
  EXPECT_GT(shot.height, shot.width) << "a portrait window";
  EXPECT_GT(shot.DistinctColors(), 200u) << "not a single colour";

  const Rect button = ScreenRectOf("PlayButton");
  EXPECT_GT(shot.ShareNear(button, kButton), 0.6) << "the button's colour fills its rectangle (bar its label)";
  // The same size as the button, 20 points below its lower edge; subtracting moves down because y
  // grows upwards here.
  const Rect below{button.x, button.y - button.height - 20.f, button.width, button.height};
  EXPECT_LT(shot.ShareNear(below, kButton), 0.02) << "and stays inside it";

  // The 3D view: the red crate lit where the camera sees it.
  const Vector3 crate = Camera::main()->WorldToScreenPoint(engine->FindRoot("Crate")->transform().position());
  const Color32 c = shot.AtUi(crate.x, crate.y);
  EXPECT_GT(c.r, c.g + 60);
  EXPECT_GT(c.r, c.b + 60);
}

// An opaque box before the camera hides a smaller one inside it, from whichever side and however it is wound or
// mirrored, and a flat quad shows from its back as from its front: the back faces the renderer skips are only
// those of closed meshes, and only where front faces stand before them.
TEST_F(WindowFrontEndTest, OpaqueMeshesHideWhatTheyEncloseFromEverySide) {
  const Color outerColor{0.9f, 0.1f, 0.8f, 1.f}, innerColor{0.1f, 0.9f, 0.2f, 1.f};
  // Unlit keeps the scene's lights out of the result, so the captured pixel can be compared with
  // the material's colour to within 2 per channel.
  const auto unlit = [](const Color& c) {
    auto m = std::make_shared<Material>(c);
    m->shader = "Unlit";
    return m;
  };
  const auto insideOut = [] {
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Cube);
    std::vector<int> t = mesh->triangles();
    // Swapping two corners of a triangle reverses its winding and leaves its shape alone, which
    // turns the cube's front faces inwards.
    for (size_t i = 0; i + 2 < t.size(); i += 3) std::swap(t[i + 1], t[i + 2]);
    mesh->SetTriangles(t);
    return mesh;
  };
  struct Case {
    const char* what;
    std::shared_ptr<Mesh> mesh;
    Vector3 scale;
    bool turnedAway;
    bool enclosing;  // a smaller cube inside
  };
  const std::vector<Case> cases = {
      {"a cube", Mesh::CreatePrimitive(PrimitiveType::Cube), {1, 1, 1}, false, true},
      {"a cube seen from behind", Mesh::CreatePrimitive(PrimitiveType::Cube), {1, 1, 1}, true, true},
      {"a mirrored cube", Mesh::CreatePrimitive(PrimitiveType::Cube), {-1, 1, 1}, false, true},
      {"a cube wound inside out", insideOut(), {1, 1, 1}, false, true},
      {"a quad from its back", Mesh::CreatePrimitive(PrimitiveType::Quad), {1, 1, 1}, true, false},
  };
  const Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  // The centre lies 2.5 units ahead of the camera. The outer cube's near face is then at 2.0 and
  // that of the half-size inner cube at 2.25, so the outer colour must win at the centre pixel.
  const Vector3 at = camera->transform().position() + camera->transform().forward() * 2.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& outer = GameObject::Create("Outer");
    outer.transform().SetPosition(at);
    // Starting from the camera's rotation sets the mesh square to the view; the half turn about y
    // then shows the camera its back.
    outer.transform().SetRotation(camera->transform().rotation() * Quat::Euler({0.f, c.turnedAway ? 180.f : 0.f, 0.f}));
    outer.transform().SetLocalScale(c.scale);
    outer.AddComponent<MeshFilter>()->SetMesh(c.mesh);
    outer.AddComponent<MeshRenderer>()->SetMaterial(unlit(outerColor));
    if (c.enclosing) {
      GameObject& inner = GameObject::Create("Inner");
      // The inner cube keeps its local placement, so it sits at the outer one's centre and is
      // turned and mirrored along with it.
      inner.transform().SetParent(&outer.transform(), false);
      inner.transform().SetLocalScale(Vector3(0.5f));
      inner.AddComponent<MeshFilter>()->SetMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
      inner.AddComponent<MeshRenderer>()->SetMaterial(unlit(innerColor));
    }
    const Vector3 p = camera->WorldToScreenPoint(at);
    // No frame runs between building the objects and this capture, so Capture itself has to draw
    // the scene as it now stands.
    const Color32 seen = Capture().AtUi(p.x, p.y);
    EXPECT_TRUE(Pixels::Near(seen, ToColor32(outerColor), 2))
        << int(seen.r) << " " << int(seen.g) << " " << int(seen.b);
    // The next case stands at the same spot, so this box has to be gone at once and not at some
    // later frame.
    engine->DestroyImmediate(&outer);
  }
}

TEST_F(WindowFrontEndTest, ClickOnTheButtonFiresItsListenerAndShowsThePressedLook) {
  auto* button = Find<Button>("PlayButton");
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  const Rect r = ScreenRectOf("PlayButton");
  // Near the button's left end: clear of its label.
  const Vector2 spot{r.x + r.width * 0.1f, r.center().y};

  // Press and release are injected separately with a frame between them, to show that the press
  // changes the look and that the click waits for the release.
  Inject(WindowEvent::Kind::PointerDown, r.center());
  Frames(1);
  EXPECT_EQ(clicks, 0);
  const Color32 pressed = Capture().AtUi(spot.x, spot.y);
  // The tint scales the colour: 184 * 0.784 is about 144, against 184 at rest.
  EXPECT_NEAR(pressed.g, kButton.g * 0.784, 3.0) << "the pressed tint";
  Inject(WindowEvent::Kind::PointerUp, r.center());
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(Capture().AtUi(spot.x, spot.y).g, kButton.g, 3.0);

  Tap({r.center().x, r.y - 40.f});  // just below it
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Frames(1);
  const Color32 disabled = Capture().AtUi(spot.x, spot.y);
  // The absolute difference is taken because blending may brighten or darken the green, depending
  // on what lies behind the button.
  EXPECT_GT(std::abs(disabled.g - kButton.g), 20) << "the disabled look is half see-through";
  Tap(r.center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowFrontEndTest, DragOutsideTheUiMovesTheJoystickUnderTheFinger) {
  auto* stick = Find<Joystick>("Joystick");
  ASSERT_NE(stick, nullptr);
  const Vector2 press{frontEnd->width() * 0.5f, frontEnd->height() * 0.55f};  // the 3D view, no UI there
  // Guards the premise of the test: had the press landed on a UI element, that element could take
  // the drag instead of the joystick.
  ASSERT_TRUE(UiInput::RaycastAll(press).empty());
  Inject(WindowEvent::Kind::PointerDown, press);
  // Press and move arrive before the same frame, so a single frame has to handle both for the
  // stick to reach its end.
  Inject(WindowEvent::Kind::PointerMove, press + Vector2(200.f, 0.f));
  Frames(1);
  EXPECT_TRUE(stick->isPress());
  EXPECT_GT(stick->Horizontal(), 0.95f);

  const Vector2 knob = Find<RectTransform>("Joystick/Background/Handle")->screenPosition();
  EXPECT_GT(knob.x, press.x + 20.f);
  const Color32 k = Capture().AtUi(knob.x, knob.y);
  EXPECT_GT(std::min({k.r, k.g, k.b}), 200) << "the knob is drawn where it went";

  Inject(WindowEvent::Kind::PointerUp, press + Vector2(200.f, 0.f));
  Frames(1);
  EXPECT_FALSE(stick->isPress());
}

TEST_F(WindowFrontEndTest, FullScreenAdCoversTheGameUntilItsCloseButton) {
  auto* button = Find<Button>("PlayButton");
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  SimulatedMediationSdk* ads = Sdk::SimulatedMediation();
  ASSERT_NE(ads, nullptr);
  ads->LoadInterstitial("inter");
  Frames(3);
  ads->ShowInterstitial("inter");
  Frames(1);
  ASSERT_TRUE(ads->isFullscreenAdShowing());

  // Computed from the same window size as the drawn overlay, so the rectangle serves both for
  // reading pixels and for tapping.
  const AdOverlay::Layout layout = AdOverlay::LayoutFor(frontEnd->width(), frontEnd->height());
  const Pixels covered = Capture();
  EXPECT_LT(covered.ShareNear(ScreenRectOf("PlayButton"), kButton), 0.01) << "the game is hidden";
  const Color32 close = covered.AtUi(layout.closeButton.x + 3.f, layout.closeButton.center().y);
  EXPECT_LT(std::max({close.r, close.g, close.b}), 70) << "a dark close button";

  // The tap lands where the play button lies under the ad, and the overlay must swallow it.
  Tap(ScreenRectOf("PlayButton").center());
  EXPECT_EQ(clicks, 0);
  Frames(30);
  EXPECT_TRUE(ads->isFullscreenAdShowing()) << "the ad waits for its close button";
  Tap(layout.closeButton.center());
  // No extra frame is needed, as Tap has already run the one in which the ad closes.
  EXPECT_FALSE(ads->isFullscreenAdShowing());
  Frames(1);
  EXPECT_GT(Capture().ShareNear(ScreenRectOf("PlayButton"), kButton), 0.6);
  Tap(ScreenRectOf("PlayButton").center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowFrontEndTest, ShownBannerIsAStripAtTheBottomCentre) {
  SimulatedMediationSdk* ads = Sdk::SimulatedMediation();
  ads->CreateBanner("banner", BannerPosition::BottomCenter);
  const Rect strip = AdOverlay::BannerRect(BannerPosition::BottomCenter, frontEnd->width(), frontEnd->height());
  const Color32 paper{237, 237, 230, 255};
  Frames(3);
  // The share may be a little above zero, since pixels of the scene can happen to come near the
  // strip's pale colour.
  EXPECT_LT(Capture().ShareNear(strip, paper), 0.05) << "created but not shown yet";
  ads->ShowBanner("banner");
  Frames(3);
  EXPECT_GT(Capture().ShareNear(strip, paper), 0.7);
  ads->HideBanner("banner");
  Frames(1);
  EXPECT_LT(Capture().ShareNear(strip, paper), 0.05);
}

TEST_F(WindowFrontEndTest, DropdownOpensItsListAndTakesTheChosenRow) {
  auto* dropdown = Find<Dropdown>("Difficulty");
  Tap(ScreenRectOf("Difficulty").center());
  ASSERT_TRUE(dropdown->isExpanded());
  const auto rows = DropdownList::Rows(*dropdown);
  ASSERT_EQ(rows.size(), 3u);
  const Pixels open = Capture();
  // Both rows are sampled 4 points in from their left edge, so the two colours are compared at the
  // same place. The row of the current value shows more blue than red, the other one is nearly
  // white.
  const Color32 chosen = open.AtUi(rows[1].x + 4.f, rows[1].center().y);
  const Color32 other = open.AtUi(rows[2].x + 4.f, rows[2].center().y);
  EXPECT_GT(chosen.b, chosen.r + 20) << "the chosen row is marked";
  EXPECT_GT(other.r, 230);

  Tap(rows[2].center());
  EXPECT_FALSE(dropdown->isExpanded());
  // The value counts from zero, so the third row gives 2.
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(Find<Text>("Difficulty/Caption")->text(), "Hard");
}

TEST_F(WindowFrontEndTest, TypingGoesIntoTheFocusedTextInput) {
  auto* field = Find<InputField>("PlayerName");
  const Rect r = ScreenRectOf("PlayerName");
  // Taken before the tap, because the field may already hold pixels near the ink colour; what
  // counts is that typing adds more.
  const Pixels before = Capture();
  Tap(r.center());
  ASSERT_TRUE(field->isFocused());
  WindowEvent typed;
  typed.kind = WindowEvent::Kind::Text;
  // One event may carry several characters, and they all go into the field in a single frame.
  typed.text = "Mia";
  frontEnd->Inject(typed);
  Frames(1);
  EXPECT_EQ(field->text(), "Mia");
  const Color32 ink{26, 26, 31, 255};
  EXPECT_GT(Capture().ShareNear(r, ink, 40), before.ShareNear(r, ink, 40)) << "the typed name is drawn";

  WindowEvent submit;
  submit.kind = WindowEvent::Kind::Submit;
  frontEnd->Inject(submit);
  Frames(1);
  EXPECT_FALSE(field->isFocused());
}

TEST_F(WindowFrontEndTest, LosingTheFocusPausesTheAppAndComingBackResumesIt) {
  settings.pauseWhenInactive = true;
  // The setting was off when SetUp opened the window, so the window is opened again with it on,
  // while the engine and its scene carry on.
  OpenWindow();
  WindowEvent lost;
  lost.kind = WindowEvent::Kind::FocusLost;
  frontEnd->Inject(lost);
  Frames(1, 0.1);
  EXPECT_TRUE(frontEnd->inBackground());
  EXPECT_TRUE(engine->paused());
  const float frozen = Time::time();
  Frames(3, 0.1);
  // Compared exactly, because a paused frame may not move game time even slightly.
  EXPECT_EQ(Time::time(), frozen);

  WindowEvent gained;
  gained.kind = WindowEvent::Kind::FocusGained;
  frontEnd->Inject(gained);
  Frames(1, 0.1);
  EXPECT_FALSE(engine->paused());
  // The frame that loses the focus, three in the background and the one that regains it make 5 *
  // 0.1 = 0.5 seconds of unscaled time.
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.5f, 1e-4f) << "the first frame back spans the absence";
}

TEST_F(WindowFrontEndTest, ClosingTheWindowEndsTheRun) {
  WindowEvent quit;
  quit.kind = WindowEvent::Kind::Quit;
  frontEnd->Inject(quit);
  const int64_t before = Time::frameCount();
  // Stays false throughout, so it is the injected Quit that has to end the run, within one frame
  // at most.
  std::atomic<bool> stop{false};
  frontEnd->Run(stop, 1000);
  EXPECT_TRUE(frontEnd->closed());
  EXPECT_LE(Time::frameCount() - before, 1);
}

}  // namespace
}  // namespace platform
