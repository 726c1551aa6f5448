/*
 * Checks which control a tap or drag reaches, and what it does there. The fixture builds two
 * overlapping canvases and has five buttons append their names to a shared list, so a test can
 * read off which buttons clicked and in what order. Input goes in as single taps at a point, as
 * separate down, move and up calls that share a pointer id, or as a tap on a named control. Hits
 * depend on canvas order, sibling order, the drawn shape, and on what is active, enabled or a
 * raycast target.
 */
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanGesture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::test {
namespace {

// Screen 1080 x 1920, canvas units are pixels. Window: a dimmed full-screen background that closes, a 400 x 400
// panel in the middle holding an Ok button (with a label) under a decoration that takes no taps, and two
// overlapping buttons at the top; Hud: a later canvas with a button in the lower-left corner.
constexpr const char* kScene = R"({'name': 'Root', 'children': [
  {'name': 'Window', 'components': [{'type': 'Canvas', 'sortingOrder': 0}, {'type': 'CanvasScaler'}], 'children': [
    {'name': 'Back', 'components': [
      {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]},
      {'type': 'Image', 'color': [0, 0, 0, 0.5]}, {'type': 'Button'}]},
    {'name': 'Panel', 'components': [{'type': 'RectTransform', 'sizeDelta': [400, 400]}, {'type': 'Image'}],
     'children': [
      {'name': 'Ok', 'components': [{'type': 'RectTransform', 'sizeDelta': [100, 100]}, {'type': 'Image'},
        {'type': 'Button'}], 'children': [
        {'name': 'Label', 'components': [{'type': 'RectTransform', 'sizeDelta': [80, 30]}, {'type': 'Text',
          'text': 'OK'}]}]},
      {'name': 'Shine', 'components': [{'type': 'RectTransform', 'sizeDelta': [120, 120]},
        {'type': 'Image', 'raycastTarget': false}]}]},
    {'name': 'First', 'components': [{'type': 'RectTransform', 'anchoredPosition': [0, 700],
      'sizeDelta': [200, 100]}, {'type': 'Image'}, {'type': 'Button'}]},
    {'name': 'Second', 'components': [{'type': 'RectTransform', 'anchoredPosition': [50, 700],
      'sizeDelta': [200, 100]}, {'type': 'Image'}, {'type': 'Button'}]}]},
  {'name': 'Hud', 'components': [{'type': 'Canvas', 'sortingOrder': 5}], 'children': [
    {'name': 'Pause', 'components': [{'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [0, 0],
      'pivot': [0, 0], 'sizeDelta': [150, 150]}, {'type': 'Image'}, {'type': 'Button'}]}]}]})";

class UiInputTest : public UiTest {
 protected:
  void SetUp() override {
    root = &Build(kScene);
    for (const char* path : {"Window/Back", "Window/Panel/Ok", "Window/First", "Window/Second", "Hud/Pause"}) {
      // Keeps what follows the last slash, so Window/Panel/Ok is recorded as Ok.
      const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
      // The name is captured by value because it lives for one pass of the loop only, while the
      // listener runs later.
      At<Button>(*root, path).onClick.AddListener([this, name] { clicks.push_back(name); });
    }
    Frames(1);
  }
  // Clears the list first, so the result holds the clicks of this tap alone. Tests that call
  // UiInput directly keep adding to the list instead.
  std::vector<std::string> Tap(Vector2 p) {
    clicks.clear();
    UiInput::TapAt(p);
    return clicks;
  }
  using Names = std::vector<std::string>;
  const Vector2 centre{540.f, 960.f};
  GameObject* root = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(UiInputTest, TapReachesTheTopMostTargetUnderIt) {
  // Shine is 120 x 120 and drawn after the 100 x 100 button, so it would win here if it were a
  // raycast target.
  EXPECT_EQ(Tap(centre), Names{"Ok"}) << "the decoration over Ok takes no taps";
  // The label reaches 40 to the side and 15 up, so (35, 10) is on it. It has no button of its own,
  // and the click goes up to its parent.
  EXPECT_EQ(Tap(centre + Vector2(35.f, 10.f)), Names{"Ok"}) << "on the label, a child of the button";
  // 150 is beyond the button's half width of 50 but within the panel's 200. The panel has no
  // button, yet its image still stops the tap.
  EXPECT_EQ(Tap(centre + Vector2(150.f, 0.f)), Names{}) << "the panel blocks the background";
  EXPECT_EQ(Tap(centre + Vector2(300.f, 0.f)), Names{"Back"});
  // First covers x from -100 to 100 around the centre and Second from -50 to 150, so 50 lies in
  // both, while the -75 tapped next lies in First only.
  EXPECT_EQ(Tap(centre + Vector2(50.f, 700.f)), Names{"Second"}) << "the later sibling draws on top";
  EXPECT_EQ(Tap(centre + Vector2(-75.f, 700.f)), Names{"First"});
  EXPECT_EQ(Tap({10.f, 10.f}), Names{"Pause"}) << "the canvas with the higher order";
  // Below the window's order of 0, the full-screen background covers the pause button.
  At<Canvas>(*root, "Hud").sortingOrder = -1;
  EXPECT_EQ(Tap({10.f, 10.f}), Names{"Back"});
  At<Canvas>(*root, "Hud").sortingOrder = 0;
  EXPECT_EQ(Tap({10.f, 10.f}), Names{"Pause"}) << "equal orders: the later canvas is on top";
}

TEST_F(UiInputTest, WhatIsOffOrInertLetsTheTapThroughOrSwallowsIt) {
  At<Button>(*root, "Window/Panel/Ok").SetInteractable(false);
  // The tap reports false when nothing was clicked, even though it hit something.
  EXPECT_FALSE(UiInput::TapAt(centre));
  EXPECT_EQ(clicks, Names{}) << "a disabled button still covers what is below";

  At<Button>(*root, "Window/Panel/Ok").SetInteractable(true);
  At<Image>(*root, "Window/Panel/Ok").SetEnabled(false);
  // The label must go as well: as a raycast target it would still take the tap and pass it up to
  // the button.
  At<Text>(*root, "Window/Panel/Ok/Label").raycastTarget = false;
  EXPECT_EQ(Tap(centre), Names{}) << "without its image the button is not hit; the panel is";

  // Switching the panel off takes the button inside it away too, which leaves the background.
  root->FindPath("Window/Panel")->SetActive(false);
  EXPECT_EQ(Tap(centre), Names{"Back"});

  At<Canvas>(*root, "Window").SetEnabled(false);
  EXPECT_EQ(Tap(centre), Names{}) << "a disabled canvas takes no taps";
}

TEST_F(UiInputTest, ClickNeedsDownAndUpOnTheSameControlAndShowsThePress) {
  Button& ok = At<Button>(*root, "Window/Panel/Ok");
  Image& look = At<Image>(*root, "Window/Panel/Ok");
  // Down, move and up belong together through the pointer id, here 7.
  EXPECT_TRUE(UiInput::PointerDown(7, centre));
  EXPECT_TRUE(ok.isPressed());
  EXPECT_EQ(look.rendererColor(), ok.colors.pressedColor);
  UiInput::PointerMove(7, centre + Vector2(300.f, 0.f));
  // 300 to the right is past the panel's edge at 200, so the release is over Back. Back was never
  // pressed, and Ok is no longer under the pointer.
  EXPECT_FALSE(UiInput::PointerUp(7, centre + Vector2(300.f, 0.f)));
  EXPECT_EQ(clicks, Names{}) << "released over the background: neither clicks";
  EXPECT_EQ(look.rendererColor(), ok.colors.normalColor);

  ok.SetInteractable(false);
  EXPECT_EQ(look.rendererColor(), ok.colors.disabledColor);
}

TEST_F(UiInputTest, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
  GameObject& bar = *root->FindPath("Window/First");
  // Turned and doubled, the bar is 200 wide and 400 high, so it reaches 100 sideways and 200 up
  // and down. The point 190 up is a hit and the one 110 to the left is a miss; without the turn it
  // would be the other way round.
  bar.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});  // 200 x 100, now standing upright
  bar.transform().SetLocalScale({2.f, 2.f, 1.f});
  const Vector2 at = centre + Vector2(0.f, 700.f);
  EXPECT_EQ(Tap(at + Vector2(0.f, 190.f)), Names{"First"});
  EXPECT_EQ(Tap(at + Vector2(-90.f, -150.f)), Names{"First"});
  EXPECT_EQ(Tap(at + Vector2(-110.f, 0.f)), Names{"Back"});
}

TEST_F(UiInputTest, RaycastAllListsTopMostFirst) {
  std::vector<std::string> names;
  for (GameObject* o : UiInput::RaycastAll(centre)) names.push_back(o->name());
  // Shine is missing because it is not a raycast target. The extra parentheses keep the macro from
  // splitting the list at its commas.
  EXPECT_EQ(names, (Names{"Label", "Ok", "Panel", "Back"}));
}

TEST_F(UiInputTest, TapNamedFindsTheActiveInteractableControl) {
  // A bare name is enough, while a path has to begin with the name of the scene root. Both clicks
  // stay in the list, since nothing clears it between the calls.
  EXPECT_TRUE(UiInput::TapNamed("Pause"));
  EXPECT_TRUE(UiInput::TapNamed("Root/Window/Panel/Ok"));
  EXPECT_EQ(clicks, (Names{"Pause", "Ok"}));
  EXPECT_FALSE(UiInput::TapNamed("Panel")) << "no control on it";
  EXPECT_FALSE(UiInput::TapNamed("Window/Panel/Ok")) << "paths start at a scene root";
  EXPECT_FALSE(UiInput::TapNamed("Nobody"));

  At<Button>(*root, "Hud/Pause").SetInteractable(false);
  EXPECT_FALSE(UiInput::TapNamed("Pause"));
  root->FindPath("Window/Panel")->SetActive(false);
  // Ok itself was not switched off; its inactive parent is enough to rule it out.
  EXPECT_FALSE(UiInput::TapNamed("Ok"));
  EXPECT_EQ(clicks, (Names{"Pause", "Ok"}));
}

TEST_F(UiInputTest, TapNamedSkipsHiddenNamesakesAndReachesWorldSpaceButtons) {
  // The hidden Go comes first in the tree, so a search that stopped at the first match by name
  // would pick the wrong button.
  GameObject& more = Build(R"({'name': 'More', 'children': [
    {'name': 'Hidden', 'active': false, 'components': [{'type': 'Canvas'}], 'children': [
      {'name': 'Go', 'components': [{'type': 'Image'}, {'type': 'Button'}]}]},
    {'name': 'Sign', 'position': [0, 0, 5], 'components': [{'type': 'Canvas', 'renderMode': 2}], 'children': [
      {'name': 'Go', 'components': [{'type': 'RectTransform', 'sizeDelta': [5000, 5000]}, {'type': 'Image'},
        {'type': 'Button'}]}]}]})");
  Frames(1);
  int hidden = 0, sign = 0;
  At<Button>(more, "Hidden/Go").onClick.AddListener([&] { ++hidden; });
  At<Button>(more, "Sign/Go").onClick.AddListener([&] { ++sign; });
  EXPECT_TRUE(UiInput::TapNamed("Go"));
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(sign, 1);
  // The sign is 5000 units wide and high around the origin, so these numbers would fall inside it
  // if world units were taken for pixels.
  UiInput::TapAt({100.f, 1800.f});
  EXPECT_EQ(sign, 1) << "world-space canvases take no screen taps";
}

TEST_F(UiInputTest, ListenersAddedDuringAClickWaitAndRemoveAllEmpties) {
  Button& pause = At<Button>(*root, "Hud/Pause");
  int late = 0;
  // The listener adds another one while the click is still being delivered. The new one must not
  // run in that same round, so late stays 0.
  pause.onClick.AddListener([&] { pause.onClick.AddListener([&] { ++late; }); });
  UiInput::TapNamed("Pause");
  EXPECT_EQ(late, 0);
  // Removes the fixture's listener along with the ones added here, so the count ends at 0.
  pause.onClick.RemoveAllListeners();
  UiInput::TapNamed("Pause");
  EXPECT_EQ(late, 0);
  EXPECT_EQ(pause.onClick.listenerCount(), 0);
}

TEST_F(UiInputTest, PanGestureBeginsPastItsThresholdAndEnds) {
  // Order 9 puts the pad above Window at 0 and Hud at 5, so the touches below reach it first.
  GameObject& pad = Build(R"({'name': 'Pad', 'components': [{'type': 'Canvas', 'sortingOrder': 9}], 'children': [
    {'name': 'Area', 'components': [{'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1],
      'sizeDelta': [0, 0]}, {'type': 'Image'}, {'type': 'PanGesture', 'minDistance': 20}]}]})");
  Frames(1);
  std::vector<std::pair<PanGesture::Phase, Vector2>> seen;
  At<PanGesture>(pad, "Area").onPan.AddListener([&](PanGesture::Phase p, Vector2, Vector2 delta) {
    seen.emplace_back(p, delta);
  });
  UiInput::PointerDown(1, {100.f, 100.f});
  UiInput::PointerMove(1, {110.f, 100.f});
  EXPECT_TRUE(seen.empty()) << "10 pixels is not a pan yet";
  // Now 30 from the point of contact, past the minimum of 20. The first delta is the whole (30,
  // 0), so the 10 held back earlier are not lost; later deltas count from the previous point.
  UiInput::PointerMove(1, {130.f, 100.f});
  UiInput::PointerMove(1, {130.f, 140.f});
  // The release carries the last stretch of movement itself: from 140 to 150 gives (0, 10).
  UiInput::PointerUp(1, {130.f, 150.f});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(PanGesture::Phase::Began, Vector2(30.f, 0.f)));
  EXPECT_EQ(seen[1], std::make_pair(PanGesture::Phase::Executing, Vector2(0.f, 40.f)));
  EXPECT_EQ(seen[2], std::make_pair(PanGesture::Phase::Ended, Vector2(0.f, 10.f)));
  EXPECT_EQ(clicks, Names{}) << "the pad covers the buttons";
}

TEST_F(UiInputTest, DestroyedTargetsEndTheirTouchQuietly) {
  UiInput::PointerDown(4, centre);
  // The pressed button disappears in the middle of the touch. The move and the release that follow
  // must cope with the missing target and click nothing.
  engine->DestroyImmediate(root->FindPath("Window/Panel/Ok"));
  UiInput::PointerMove(4, centre + Vector2(1.f, 0.f));
  EXPECT_FALSE(UiInput::PointerUp(4, centre));
  EXPECT_EQ(clicks, Names{});
}

// The game aims through the pointer: the last point any touch or the mouse reached, pressed or only hovering.
TEST_F(UiInputTest, ThePointerPositionIsTheLastTouchOrMousePoint) {
  UiInput::PointerMove(0, {10.f, 20.f});  // the mouse hovering, no touch down
  EXPECT_EQ(UiInput::pointerPosition(), Vector2(10.f, 20.f));
  UiInput::PointerDown(1, centre);
  EXPECT_EQ(UiInput::pointerPosition(), centre);
  // Pointer 2 never went down, yet its move counts as the latest point.
  UiInput::PointerMove(2, {300.f, 400.f});  // another finger moves last
  EXPECT_EQ(UiInput::pointerPosition(), Vector2(300.f, 400.f));
  // A release updates the position as well, even though another pointer was the last to move.
  UiInput::PointerUp(1, {500.f, 600.f});
  EXPECT_EQ(UiInput::pointerPosition(), Vector2(500.f, 600.f));
}

}  // namespace
}  // namespace platform::test
