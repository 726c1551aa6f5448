/*
 * Checks how a joystick turns a deflection into two axis values, and how touches move its handle
 * and background. A table of cases feeds deflections straight in through SetInput, without a
 * canvas. The other tests mostly build a canvas and send pointer events, whose distance from the
 * background's centre, divided by its radius, becomes the deflection. Within a touch the calls
 * must share one pointer id and run down, move, up.
 */
#include <cmath>

#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::test {
namespace {

using Axis = Joystick::AxisOptions;

// Measures the angle clockwise from straight up, which is why x takes the sine and y the cosine:
// 90 gives (1, 0) and -90 gives (-1, 0). Angles near the snapping limits can then be written as
// they are.
Vector2 FromUp(float degrees, float length = 1.f) {
  const float r = degrees * Mathf::Deg2Rad;
  return {std::sin(r) * length, std::cos(r) * length};
}

// One row of the table: the settings, the deflection given, and the axis values h and v expected
// back. The text in what also becomes the test's name, so it has to stay unique after its
// punctuation is replaced.
struct SnapCase {
  const char* what;
  Axis axes;
  bool snapX, snapY;
  float deadZone;
  Vector2 deflection;
  float h, v;
};

// UiTest is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class JoystickSnapTest : public UiTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(JoystickSnapTest, ReadsAxes) {
  const SnapCase& c = GetParam();
  // No background or handle is linked, so the axis values must not depend on them.
  Joystick* j = GameObject::Create("Stick").AddComponent<Joystick>();
  j->axisOptions = c.axes;
  j->snapX = c.snapX;
  j->snapY = c.snapY;
  j->deadZone = c.deadZone;
  j->SetInput(c.deflection);
  EXPECT_NEAR(j->Horizontal(), c.h, 1e-5f);
  EXPECT_NEAR(j->Vertical(), c.v, 1e-5f);
  // Holds for all rows, whatever the snapping: (3, 4) has length 5 and is stored as (0.6, 0.8).
  // The small margin allows for float rounding.
  EXPECT_LE(glm::length(j->input()), 1.f + 1e-6f);
}

// Snapping gives full strength whatever the length: (-0.5, -0.5) reads -1 on both axes. The
// one-axis rows use angles at which two snapped axes would read 0: (0.3, 0.9) is about 18 degrees
// from up, yet horizontal reads 1. The dead zone includes its edge, so 0.2 reads 0, and beyond it
// the value is not rescaled: 0.25 stays 0.25.
INSTANTIATE_TEST_SUITE_P(Table, JoystickSnapTest,
                         ::testing::Values(
                             // Both axes snapped: within 22.5 degrees of up or down the horizontal axis reads 0 ...
                             SnapCase{"near up", Axis::Both, true, true, 0.f, FromUp(22.f), 0.f, 1.f},
                             SnapCase{"past 22.5 from up", Axis::Both, true, true, 0.f, FromUp(23.f), 1.f, 1.f},
                             SnapCase{"near down", Axis::Both, true, true, 0.f, FromUp(158.f), 0.f, -1.f},
                             SnapCase{"before 157.5", Axis::Both, true, true, 0.f, FromUp(157.f), 1.f, -1.f},
                             SnapCase{"left of up", Axis::Both, true, true, 0.f, FromUp(-30.f, 0.5f), -1.f, 1.f},
                             // ... and between 67.5 and 112.5 degrees from up the vertical axis reads 0.
                             SnapCase{"before 67.5", Axis::Both, true, true, 0.f, FromUp(67.f), 1.f, 1.f},
                             SnapCase{"past 67.5", Axis::Both, true, true, 0.f, FromUp(68.f), 1.f, 0.f},
                             SnapCase{"before 112.5", Axis::Both, true, true, 0.f, FromUp(112.f), 1.f, 0.f},
                             SnapCase{"past 112.5", Axis::Both, true, true, 0.f, FromUp(113.f), 1.f, -1.f},
                             SnapCase{"left", Axis::Both, true, true, 0.f, FromUp(-90.f, 0.3f), -1.f, 0.f},
                             SnapCase{"diagonal down-left", Axis::Both, true, true, 0.f, {-0.5f, -0.5f}, -1.f, -1.f},
                             SnapCase{"zero raw stays zero", Axis::Both, true, true, 0.f, {0.f, 0.5f}, 0.f, 1.f},
                             // One axis snapped leaves the other raw.
                             SnapCase{"only x snapped", Axis::Both, true, false, 0.f, {0.3f, 0.4f}, 1.f, 0.4f},
                             SnapCase{"only y snapped", Axis::Both, false, true, 0.f, {0.3f, -0.4f}, 0.3f, -1.f},
                             // A one-axis joystick snaps to the sign, whatever the angle.
                             SnapCase{"horizontal only", Axis::Horizontal, true, true, 0.f, {0.3f, 0.9f}, 1.f, 0.f},
                             SnapCase{"vertical only", Axis::Vertical, true, true, 0.f, {0.9f, -0.2f}, 0.f, -1.f},
                             // Unsnapped: the deflection, no longer than 1, zero inside the dead zone.
                             SnapCase{"raw", Axis::Both, false, false, 0.f, {0.3f, -0.4f}, 0.3f, -0.4f},
                             SnapCase{"too long is scaled to 1", Axis::Both, false, false, 0.f, {3.f, 4.f}, 0.6f, 0.8f},
                             SnapCase{"inside the dead zone", Axis::Both, true, true, 0.2f, {0.1f, 0.1f}, 0.f, 0.f},
                             SnapCase{"on the dead zone edge", Axis::Both, false, false, 0.2f, {0.2f, 0.f}, 0.f, 0.f},
                             SnapCase{"past the dead zone", Axis::Both, false, false, 0.2f, {0.25f, 0.f}, 0.25f, 0.f}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "past 22.5 from up" becomes "past_22_5_from_up".
                           std::string n = info.param.what;
                           // The characters are changed in place, hence the reference. The cast is
                           // needed because isalnum is undefined for negative char values.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// A full-screen touch area with a 200 x 200 background in the lower left and its handle.
constexpr const char* kStick = R"({'name': 'Canvas', 'components': [{'type': 'Canvas'},
    {'type': 'CanvasScaler', 'referenceResolution': [1080, 1920]}],
  'children': [{'name': 'Stick', 'components': [
      {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]},
      {'type': 'Image', 'color': [1, 1, 1, 0]},
      {'type': 'Joystick', 'joystickType': KIND, 'background': 'Stick/Background', 'handle': 'Stick/Background/Handle'}],
    'children': [{'name': 'Background', 'components': [
        {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [0, 0], 'sizeDelta': [200, 200],
         'anchoredPosition': [300, 400]}, {'type': 'Image', 'raycastTarget': false}],
      'children': [{'name': 'Handle', 'components': [{'type': 'RectTransform', 'sizeDelta': [80, 80]},
        {'type': 'Image', 'raycastTarget': false}]}]}]}]})";

class JoystickTest : public UiTest {
 protected:
  // Puts the enum's number where the template says KIND; until then the text is not valid JSON, as
  // the word stands there without quotes. Anything that affects layout, such as the screen size,
  // has to be set before this call, because it builds the canvas and runs a frame.
  Joystick& Stick(Joystick::JoystickType kind) {
    std::string json = kStick;
    json.replace(json.find("KIND"), 4, std::to_string(static_cast<int>(kind)));
    GameObject& root = Build(json);
    Frames(1);
    return At<Joystick>(root, "Stick");
  }
  // Read afresh at each call, so it follows a background that has been moved.
  Vector2 Centre(Joystick& j) { return j.background->screenPosition(); }
};

TEST_F(JoystickTest, FixedFollowsTheTouchAndReleaseRecentres) {
  Joystick& j = Stick(Joystick::JoystickType::Fixed);
  const Vector2 centre = Centre(j);
  EXPECT_FLOAT_EQ(centre.x, 300.f);
  EXPECT_FLOAT_EQ(centre.y, 400.f);

  // The background is 200 wide, so its radius is 100 and a touch 50 to the right reads 0.5, with
  // the handle 50 from the centre.
  EXPECT_TRUE(UiInput::PointerDown(1, centre + Vector2(50.f, 0.f)));
  EXPECT_TRUE(j.isPress());
  EXPECT_NEAR(j.Horizontal(), 0.5f, 1e-5f);
  EXPECT_NEAR(j.handle->anchoredPosition().x, 50.f, 1e-4f);

  UiInput::PointerMove(1, centre + Vector2(0.f, -500.f));
  EXPECT_NEAR(j.Vertical(), -1.f, 1e-5f);
  EXPECT_NEAR(j.handle->anchoredPosition().y, -100.f, 1e-3f);  // the handle stops at the rim
  // No pointer event arrives in these frames, so the press must last until the pointer goes up,
  // not until a frame passes without movement.
  Frames(5);
  EXPECT_TRUE(j.isPress()) << "a finger resting on the stick keeps it pressed";

  // The release point is still far from the centre, yet direction and handle return to zero:
  // letting go resets the stick instead of reading one last position.
  UiInput::PointerUp(1, centre + Vector2(0.f, -500.f));
  EXPECT_FALSE(j.isPress());
  EXPECT_EQ(j.Direction(), Vector2(0.f));
  EXPECT_EQ(j.handle->anchoredPosition(), Vector2(0.f));
  EXPECT_EQ(Centre(j), centre);
}

TEST_F(JoystickTest, FloatingShowsTheBackgroundUnderTheFinger) {
  Joystick& j = Stick(Joystick::JoystickType::Floating);
  GameObject& bg = j.background->gameObject();
  EXPECT_FALSE(bg.activeSelf());

  const Vector2 press(800.f, 1000.f);
  UiInput::PointerDown(2, press);
  EXPECT_TRUE(bg.activeSelf());
  EXPECT_NEAR(glm::length(Centre(j) - press), 0.f, 1e-3f);
  // The background has jumped to the finger, so the press itself is no deflection. From there 100
  // to the left is one full radius and reads -1.
  EXPECT_EQ(j.Direction(), Vector2(0.f));

  UiInput::PointerMove(2, press + Vector2(-100.f, 0.f));
  EXPECT_NEAR(j.Horizontal(), -1.f, 1e-5f);

  UiInput::PointerUp(2, press);
  EXPECT_FALSE(bg.activeSelf());
  EXPECT_FALSE(j.isPress());
}

TEST_F(JoystickTest, DynamicDragsTheBackgroundAlong) {
  Joystick& j = Stick(Joystick::JoystickType::Dynamic);
  // The press becomes the centre, as the next two moves are measured from it.
  const Vector2 press(500.f, 800.f);
  UiInput::PointerDown(3, press);
  UiInput::PointerMove(3, press + Vector2(300.f, 0.f));
  // 3 radii out with a threshold of 1: the background moves 2 radii after the finger.
  EXPECT_NEAR(Centre(j).x, press.x + 200.f, 1e-3f);
  EXPECT_NEAR(j.Horizontal(), 1.f, 1e-5f);
  // The background stays at 200 from the press when the finger comes back: 250 - 200 leaves 50,
  // half a radius. It is dragged outward only.
  UiInput::PointerMove(3, press + Vector2(250.f, 0.f));
  EXPECT_NEAR(j.Horizontal(), 0.5f, 1e-4f);
}

TEST_F(JoystickTest, DeflectionIsMeasuredInScreenPixelsOfTheScaledCanvas) {
  Screen::SetSize(540, 960);  // half the reference: every rect is half as large on screen
  Joystick& j = Stick(Joystick::JoystickType::Fixed);
  const Vector2 centre = Centre(j);
  EXPECT_NEAR(centre.x, 150.f, 1e-3f);
  // The radius is 50 pixels on this screen, so 25 pixels read 0.5. Measured against the unscaled
  // radius of 100 they would read 0.25.
  UiInput::PointerDown(1, centre + Vector2(0.f, 25.f));
  EXPECT_NEAR(j.Vertical(), 0.5f, 1e-5f);
  UiInput::PointerUp(1, centre);
}

TEST_F(JoystickTest, HeadlessDrivingReachesTheFirstActiveJoystick) {
  EXPECT_FALSE(UiInput::SetJoystick(1.f, 0.f)) << "no joystick yet";

  // The inactive joystick comes first and the active one lies a level deeper, so a search that
  // ignored the active state would stop at the wrong one.
  GameObject& game = Build(R"({'name': 'Game', 'children': [
      {'name': 'Off', 'active': false, 'components': [{'type': 'Joystick'}]},
      {'name': 'Ui', 'children': [{'name': 'On', 'components': [{'type': 'Joystick', 'snapX': true}]}]}]})");
  Joystick* found = game.GetComponentInChildren<Joystick>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->gameObject().name(), "On");

  // Needs no canvas or pointer. Only x is snapped, so 0.3 reads 1 while 0.4 comes back raw.
  EXPECT_TRUE(UiInput::SetJoystick(0.3f, 0.4f));
  EXPECT_TRUE(found->isPress());
  EXPECT_FLOAT_EQ(found->Horizontal(), 1.f);
  EXPECT_FLOAT_EQ(found->Vertical(), 0.4f);

  UiInput::ReleaseJoystick();
  EXPECT_FALSE(found->isPress());
  EXPECT_EQ(found->Direction(), Vector2(0.f));
}

TEST_F(JoystickTest, DisablingDropsTheTouch) {
  Joystick& j = Stick(Joystick::JoystickType::Fixed);
  UiInput::PointerDown(1, Centre(j) + Vector2(40.f, 0.f));
  // Deactivating has to clear the press by itself, since the pointer is still down and no release
  // has come.
  j.gameObject().SetActive(false);
  EXPECT_FALSE(j.isPress());
  EXPECT_EQ(j.Direction(), Vector2(0.f));
  UiInput::PointerUp(1, Vector2(0.f));  // the lost touch ends quietly
}

}  // namespace
}  // namespace platform::test
