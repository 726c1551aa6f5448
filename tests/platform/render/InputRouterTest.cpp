// Touches and keys of the window, routed into the ad overlay, dropdown lists, the UI and the joystick.

#include <gtest/gtest.h>

#include "platform/render/AdOverlay.h"
#include "platform/render/DropdownList.h"
#include "platform/render/InputRouter.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedMediationSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

// A phone screen of 1080 x 1920 units: a button in the middle, a dropdown and a text input at the top, and a
// floating joystick whose own area is only the bottom strip.
constexpr const char* kHud = R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
  {"name": "Play", "components": [
    {"type": "RectTransform", "sizeDelta": [400, 150], "anchoredPosition": [0, 0]},
    {"type": "Image", "color": [0, 1, 0, 1]}, {"type": "Button"}]},
  {"name": "Level", "components": [
    {"type": "RectTransform", "sizeDelta": [400, 100], "anchoredPosition": [0, 600]},
    {"type": "Image"}, {"type": "Dropdown", "options": [{"text": "A"}, {"text": "B"}, {"text": "C"}]}]},
  {"name": "Name", "components": [
    {"type": "RectTransform", "sizeDelta": [400, 100], "anchoredPosition": [0, 800]},
    {"type": "Image"}, {"type": "InputField"}]},
  {"name": "Stick", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 200]},
    {"type": "Image", "color": [1, 1, 1, 0]},
    {"type": "Joystick", "joystickType": 1, "background": "Stick/Ring", "handle": "Stick/Ring/Knob"}],
   "children": [{"name": "Ring", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}],
                 "children": [{"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [80, 80]}]}]}]}
]})";

// Gives a test its own copy of the hud above, a router and an ad overlay, and calls the router as
// the window would. Results are read from the widgets themselves.
class InputRouterTest : public test::EngineTest {
 protected:
  InputRouterTest() {
    RegisterUiTypes();
    // The points used below count on the 1080 x 1920 screen, so a size left by an earlier test
    // must not remain.
    Screen::Reset();
    AdNetworkSettings ads;
    // Without latency an ad is ready within a few frames, and with autoClose off it stays until
    // its close button is tapped.
    ads.loadLatency = 0;
    ads.autoClose = false;
    Sdk::SetDefaultAdNetwork(ads);
    hud = engine->InstantiateJson(kHud, "hud");
    Frames(2);
    play = hud->FindPath("Play")->GetComponent<Button>();
    play->onClick.AddListener([this] { ++clicks; });
    stick = hud->FindPath("Stick")->GetComponent<Joystick>();
    level = hud->FindPath("Level")->GetComponent<Dropdown>();
    field = hud->FindPath("Name")->GetComponent<InputField>();
  }
  // The default network is static and outlives the fixture, so it is put back for the tests that
  // come after.
  ~InputRouterTest() override { Sdk::SetDefaultAdNetwork({}); }

  static Vector2 CentreOf(const Component& c) {
    // The component's object must have a RectTransform, as the elements in the hud do.
    return c.gameObject().GetComponent<RectTransform>()->screenRect().center();
  }
  // Touches go in during a frame's input phase, as the window delivers them.
  void Tap(const Vector2& p, int id = 0) {
    // Down and up both come before the frame runs, so a touch shorter than a frame must still
    // count as a tap.
    router.PointerDown(id, p);
    router.PointerUp(id, p);
    Frames(1);
  }

  GameObject* hud = nullptr;
  Button* play = nullptr;
  Joystick* stick = nullptr;
  Dropdown* level = nullptr;
  InputField* field = nullptr;
  int clicks = 0;
  AdOverlay overlay;
  // The router keeps the overlay's address, so the overlay is declared first: it is built before
  // the router and destroyed after it.
  InputRouter router{&overlay};
  // On the centre line, the button ends at 1035 and the dropdown starts at 1510, so 1400 falls in
  // the gap between them and far above the joystick's strip.
  const Vector2 empty{540.f, 1400.f};  // on no UI element
};

TEST_F(InputRouterTest, TapReachesTheButtonAndNothingElse) {
  Tap(CentreOf(*play));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(stick->isPress());
  Tap(empty);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, PressOutsideTheUiDrivesTheFloatingJoystickUnderTheFinger) {
  auto* ring = hud->FindPath("Stick/Ring");
  // The press is far outside the joystick's own strip, yet it must drive it because no other
  // element takes it. The id is deliberately not 0, so the router has to follow the finger it was
  // given.
  router.PointerDown(3, empty);
  EXPECT_TRUE(stick->isPress());
  EXPECT_TRUE(ring->activeSelf());
  const Vector2 centre = ring->GetComponent<RectTransform>()->screenPosition();
  EXPECT_NEAR(centre.x, empty.x, 1.f);
  EXPECT_NEAR(centre.y, empty.y, 1.f);

  router.PointerMove(3, empty + Vector2(100.f, 0.f));  // the ring's radius is 100
  EXPECT_NEAR(stick->Horizontal(), 1.f, 1e-3f);
  EXPECT_NEAR(stick->Vertical(), 0.f, 1e-3f);
  // The offset is measured from the point of the press, not from the last move: -50 over a radius
  // of 100 gives -0.5.
  router.PointerMove(3, empty + Vector2(0.f, -50.f));
  EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-3f);

  router.PointerUp(3, empty);
  EXPECT_FALSE(stick->isPress());
  EXPECT_EQ(stick->Direction(), Vector2(0.f));
  // The ring shows only while a finger holds the joystick.
  EXPECT_FALSE(ring->activeSelf());
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputRouterTest, DragStartedOnTheButtonNeverMovesTheJoystick) {
  router.PointerDown(1, CentreOf(*play));
  // This ends at y = 360, below the button and above the strip, where a fresh press would drive
  // the joystick. The finger belongs to whatever it pressed first.
  router.PointerMove(1, CentreOf(*play) + Vector2(0.f, -600.f));
  EXPECT_FALSE(stick->isPress());
  router.PointerUp(1, CentreOf(*play) + Vector2(0.f, -600.f));
  EXPECT_EQ(clicks, 0);  // it ended off the button
}

TEST_F(InputRouterTest, HeldKeysHoldTheJoystickUnlessAFingerHasIt) {
  router.SetKeyboardAxes({0.f, 1.f});
  EXPECT_TRUE(stick->isPress());
  EXPECT_NEAR(stick->Vertical(), 1.f, 1e-5f);
  // Axes of zero stand for released keys and let go of the joystick that the keys were holding.
  router.SetKeyboardAxes({0.f, 0.f});
  EXPECT_FALSE(stick->isPress());

  router.PointerDown(2, empty);
  router.PointerMove(2, empty + Vector2(-100.f, 0.f));
  // The keys push right while the finger holds left, so the sign of the result tells which one
  // counts.
  router.SetKeyboardAxes({1.f, 0.f});
  EXPECT_NEAR(stick->Horizontal(), -1.f, 1e-3f);  // the finger wins
  router.SetKeyboardAxes({0.f, 0.f});
  EXPECT_TRUE(stick->isPress());  // letting go of keys that never held it changes nothing
  // Ends the finger's hold without a PointerUp ever arriving.
  router.CancelAll();
  EXPECT_FALSE(stick->isPress());
}

TEST_F(InputRouterTest, OpenDropdownListChoosesARowOrClosesOnATapElsewhere) {
  Tap(CentreOf(*level));
  ASSERT_TRUE(level->isExpanded());
  // The rows are screen rectangles, one for each option, and y grows upwards, so a lower row has
  // the smaller y.
  const auto rows = DropdownList::Rows(*level);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_LT(rows[0].y, CentreOf(*level).y);  // room below: the list opens downwards
  EXPECT_GT(rows[0].y, rows[2].y);

  Tap(rows[2].center());
  EXPECT_FALSE(level->isExpanded());
  // The row's index becomes the value, so the third row gives 2.
  EXPECT_EQ(level->value(), 2);

  Tap(CentreOf(*level));
  ASSERT_TRUE(level->isExpanded());
  // While the list is open a tap on anything else only closes it.
  Tap(CentreOf(*play));
  EXPECT_FALSE(level->isExpanded());
  EXPECT_EQ(level->value(), 2);
  // The tap landed on the button's centre and was used up by closing the list, so the button must
  // not see it.
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputRouterTest, TypedTextGoesToTheFocusedField) {
  router.TypeText("lost");
  // With no field focused, typed text is dropped and not kept for the field that gets the focus
  // later.
  EXPECT_EQ(field->text(), "");
  Tap(CentreOf(*field));
  ASSERT_TRUE(field->isFocused());
  router.TypeText("Mia");
  router.Backspace();
  router.TypeText("x");
  // Mia loses its last letter to the backspace and becomes Mi, then x makes it Mix.
  EXPECT_EQ(field->text(), "Mix");
  router.Submit();
  EXPECT_FALSE(field->isFocused());
}

TEST_F(InputRouterTest, FullScreenAdTakesEveryTouchUntilItsCloseButton) {
  SimulatedMediationSdk* ads = Sdk::SimulatedMediation();
  ASSERT_NE(ads, nullptr);
  int clicked = 0, closed = 0;
  // This counts clicks on the ad, while the fixture's clicks counts those on the button, so a
  // touch that reaches the wrong one shows up.
  ads->interstitial.onAdClicked.AddListener([&](const std::string&, const AdInfo&) { ++clicked; });
  ads->interstitial.onAdClosed.AddListener([&](const std::string&, const AdInfo&) { ++closed; });
  ads->LoadInterstitial("inter");
  Frames(3);
  ASSERT_TRUE(ads->IsInterstitialReady("inter"));
  ads->ShowInterstitial("inter");
  ASSERT_TRUE(AdOverlay::Covering());

  // The creative covers the button: a tap there is an ad click. Beside the creative a tap does nothing at all.
  Tap(CentreOf(*play));
  EXPECT_EQ(clicked, 1);
  Tap({100.f, 1800.f});
  // This point is inside the joystick's strip, so the press would move it if the ad let it
  // through. It is checked while the finger is still down, since a release would hide the mistake.
  router.PointerDown(5, {100.f, 100.f});
  EXPECT_FALSE(stick->isPress());
  router.PointerUp(5, {100.f, 100.f});
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(clicked, 1);
  // Long enough for an ad that closes by itself to be noticed.
  Frames(120);
  EXPECT_TRUE(ads->isFullscreenAdShowing()) << "the window's ads wait for their close button";

  const AdOverlay::Layout layout = AdOverlay::LayoutFor(Screen::width(), Screen::height());
  // Down on the close button but up elsewhere is no tap.
  router.PointerDown(0, layout.closeButton.center());
  router.PointerUp(0, empty);
  Frames(1);
  EXPECT_TRUE(ads->isFullscreenAdShowing());
  Tap(layout.closeButton.center());
  // The ad stops showing with the tap, while its closed event is only checked after two more
  // frames.
  EXPECT_FALSE(ads->isFullscreenAdShowing());
  Frames(2);
  EXPECT_EQ(closed, 1);

  // Once the ad is gone the same tap must reach the button again, so nothing of the overlay's hold
  // may remain.
  Tap(CentreOf(*play));
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, ShownBannerSitsAtTheBottomCentreAndBlocksWhatIsUnderIt) {
  SimulatedMediationSdk* ads = Sdk::SimulatedMediation();
  ads->CreateBanner("banner", BannerPosition::BottomCenter);
  ads->ShowBanner("banner");
  Frames(3);
  const Rect r = AdOverlay::BannerRect(BannerPosition::BottomCenter, Screen::width(), Screen::height());
  // Y is zero at the bottom edge, so the banner lies over the joystick's strip, which takes up the
  // lowest 200 units.
  EXPECT_FLOAT_EQ(r.y, 0.f);
  EXPECT_FLOAT_EQ(r.center().x, Screen::width() * 0.5f);
  EXPECT_LE(r.width, static_cast<float>(Screen::width()));

  Tap(r.center());
  EXPECT_FALSE(stick->isPress());
  // The tap above has already ended and can't show whether the joystick was pressed in between;
  // this press is looked at while it is held.
  router.PointerDown(4, r.center());
  EXPECT_FALSE(stick->isPress()) << "the banner covers the joystick's strip";
  router.PointerUp(4, r.center());
}

// Needs no engine or hud, because the layout functions work from the place and the screen size
// alone. The second size, 300 x 200, is small enough to show a banner that does not adapt to the
// screen.
TEST(AdOverlayLayoutTest, BannersKeepInsideTheScreenAtEveryPlace) {
  for (auto position : {BannerPosition::TopLeft, BannerPosition::TopCenter, BannerPosition::TopRight,
                        BannerPosition::Centered, BannerPosition::CenterLeft, BannerPosition::CenterRight,
                        BannerPosition::BottomLeft, BannerPosition::BottomCenter, BannerPosition::BottomRight})
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{300, 200}}) {
      const Rect r = AdOverlay::BannerRect(position, w, h);
      EXPECT_GE(r.x, 0.f);
      EXPECT_GE(r.y, 0.f);
      // The small margin allows for float rounding where a banner touches the far edge.
      EXPECT_LE(r.x + r.width, w + 0.01f);
      EXPECT_LE(r.y + r.height, h + 0.01f);
    }
  const auto l = AdOverlay::LayoutFor(1080, 1920);
  // If the two overlapped there, one tap could mean both an ad click and a close.
  EXPECT_FALSE(l.creative.Contains(l.closeButton.center())) << "the close button must not be part of the creative";
}

}  // namespace
}  // namespace platform
