/*
 * Drives a toggle, slider, dropdown and input field through setters and simulated touches, and
 * checks that listeners hear real changes only. The fixture builds one canvas holding all four
 * before each test and finds controls by path. Listeners append what they hear to lists, so one
 * comparison checks the number, values and order of notifications. Linked parts such as the check,
 * fill, caption and hint are read back to see that they follow.
 */
#include <string>
#include <vector>

#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::test {
namespace {

// The controls sit at different heights so that a tap at the centre of one lands on that one. The
// child graphics have raycastTarget off, which leaves the touch to the control's own Image beneath
// them. Linked parts are named by paths that start below the canvas.
constexpr const char* kPanel = R"({'name': 'Canvas', 'components': [{'type': 'Canvas'}], 'children': [
  {'name': 'Switch', 'components': [{'type': 'RectTransform', 'anchoredPosition': [0, 600]}, {'type': 'Image'},
    {'type': 'Toggle', 'isOn': false, 'graphic': 'Switch/Check'}],
   'children': [{'name': 'Check', 'components': [{'type': 'Image', 'raycastTarget': false}]}]},
  {'name': 'Volume', 'components': [{'type': 'RectTransform', 'sizeDelta': [200, 40]}, {'type': 'Image'},
    {'type': 'Slider', 'minValue': 0, 'maxValue': 10, 'value': 0, 'fillRect': 'Volume/Fill'}],
   'children': [{'name': 'Fill', 'components': [{'type': 'RectTransform'}, {'type': 'Image', 'raycastTarget': false}]}]},
  {'name': 'Choice', 'components': [{'type': 'RectTransform', 'anchoredPosition': [0, -300]}, {'type': 'Image'},
    {'type': 'Dropdown', 'captionText': 'Choice/Label'}],
   'children': [{'name': 'Label', 'components': [{'type': 'Text', 'raycastTarget': false}]}]},
  {'name': 'Code', 'components': [{'type': 'RectTransform', 'anchoredPosition': [0, -600]}, {'type': 'Image'},
    {'type': 'InputField', 'textComponent': 'Code/Shown', 'placeholder': 'Code/Hint'}],
   'children': [{'name': 'Shown', 'components': [{'type': 'Text', 'raycastTarget': false}]},
                {'name': 'Hint', 'components': [{'type': 'Text', 'text': 'Code', 'raycastTarget': false}]}]}]})";

class ControlsTest : public UiTest {
 protected:
  void SetUp() override {
    root = &Build(kPanel);
    Frames(1);
  }
  // Gives the centre of the object's rectangle in screen pixels, ready to pass to UiInput; the
  // path starts below the canvas.
  Vector2 ScreenOf(const char* path) { return At<RectTransform>(*root, path).screenPosition(); }
  GameObject* root = nullptr;
  // Hides the base fixture's message log of the same name, so in these tests log is the list of
  // what listeners heard.
  std::vector<std::string> log;
};

// Starting from off, setting off is silent, the first on is told and the second is not. The silent
// set then turns it off, so the tap turns it on again: two "on" entries. Had the silent set not
// changed the state, the tap would have logged "off".
TEST_F(ControlsTest, ToggleTellsOnlyRealChanges) {
  Toggle& t = At<Toggle>(*root, "Switch");
  Image& check = At<Image>(*root, "Switch/Check");
  t.onValueChanged.AddListener([&](bool on) { log.push_back(on ? "on" : "off"); });
  EXPECT_EQ(check.rendererColor().a, 0.f) << "off hides the check";

  t.SetIsOn(false);
  t.SetIsOn(true);
  t.SetIsOn(true);
  t.SetIsOnWithoutNotify(false);
  EXPECT_TRUE(UiInput::TapAt(ScreenOf("Switch")));
  EXPECT_EQ(log, (std::vector<std::string>{"on", "on"}));
  EXPECT_TRUE(t.isOn());
  EXPECT_EQ(check.rendererColor().a, 1.f);
  EXPECT_EQ(check.color().a, 1.f) << "the check's own colour is the game's";
}

TEST_F(ControlsTest, SliderTellsOnlyRealChangesOfItsClampedValue) {
  Slider& s = At<Slider>(*root, "Volume");
  std::vector<float> seen;
  s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s.SetValue(5.f);
  s.SetValue(5.f);
  s.SetValue(12.f);  // clamps to 10
  s.SetValue(15.f);  // still 10
  s.SetValueWithoutNotify(2.f);
  // Lowering the maximum clamps the stored 2 to 1, and that counts as a real change, so listeners
  // hear 1 even though nobody called SetValue.
  s.SetMaxValue(1.f);  // the value 2 no longer fits
  EXPECT_EQ(seen, (std::vector<float>{5.f, 10.f, 1.f}));
  // The range must be widened again first, or 3.4 would clamp to 1. Rounded to 3 in a range of 0
  // to 10 it normalizes to 0.3, which is also the right anchor of the fill.
  s.SetMaxValue(10.f);
  s.SetWholeNumbers(true);
  s.SetValue(3.4f);
  EXPECT_EQ(s.value(), 3.f);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.3f);
  EXPECT_FLOAT_EQ(At<RectTransform>(*root, "Volume/Fill").anchorMax().x, 0.3f) << "the fill follows";
}

TEST_F(ControlsTest, SliderFollowsTheFingerAlongItsTrack) {
  Slider& s = At<Slider>(*root, "Volume");
  const Vector2 c = ScreenOf("Volume");  // 200 wide: x from c - 100 to c + 100
  // 50 left of the centre is 50 of 200 along the track, a quarter of the range 0 to 10, so
  // pressing alone sets 2.5.
  UiInput::PointerDown(1, c + Vector2(-50.f, 0.f));
  EXPECT_FLOAT_EQ(s.value(), 2.5f);
  // The finger is now far above the 40 high track as well as past its end; the slider it pressed
  // keeps following it.
  UiInput::PointerMove(1, c + Vector2(400.f, 300.f));
  EXPECT_FLOAT_EQ(s.value(), 10.f) << "past the end is the end";
  UiInput::PointerUp(1, c);
  s.SetInteractable(false);
  // On an interactable slider a tap at the left end would give 0, so the unchanged 10 shows that
  // the touch was ignored.
  UiInput::TapAt(c + Vector2(-100.f, 0.f));
  EXPECT_FLOAT_EQ(s.value(), 10.f);
}

// A switch and a volume slider that drive each other through their change handlers: each set from inside a
// handler must fire the other handler only when it really changes a value.
TEST_F(ControlsTest, CoupledSwitchAndSliderSettle) {
  Toggle& sw = At<Toggle>(*root, "Switch");
  Slider& sl = At<Slider>(*root, "Volume");
  sw.onValueChanged.AddListener([&](bool on) {
    log.push_back(std::string("enable ") + (on ? "1" : "0"));
    sl.SetValue(on ? 10.f : 0.f);
  });
  // The handler sets the switch before it logs, so calls nested inside that set appear in the log
  // ahead of its own line.
  sl.onValueChanged.AddListener([&](float v) {
    sw.SetIsOn(v != 0.f);
    // Widening to double before dividing matters for the text: 3 / 10.0 prints as 0.3, while a
    // float quotient would carry its rounding error into the digits.
    log.push_back("volume " + NumberFormat::ToString(static_cast<double>(v) / 10.0));
  });

  // Setting 3 turns the switch on, which logs "enable 1" and sets the slider to 10. That nested
  // change finds the switch already on and logs "volume 1"; only then does the outer handler log
  // its own 0.3. The slider ends at 10 although the last line says 0.3. This settles only if each
  // control stores its new value before telling listeners.
  sl.SetValue(3.f);
  EXPECT_EQ(log, (std::vector<std::string>{"enable 1", "volume 1", "volume 0.3"}));
  EXPECT_EQ(sl.value(), 10.f);
  EXPECT_TRUE(sw.isOn());

  log.clear();
  sw.SetIsOn(false);
  EXPECT_EQ(log, (std::vector<std::string>{"enable 0", "volume 0"}));
  EXPECT_EQ(sl.value(), 0.f);
}

TEST_F(ControlsTest, DropdownShowsTheChosenOptionAndTellsOnlyRealChanges) {
  Dropdown& d = At<Dropdown>(*root, "Choice");
  std::vector<int> seen;
  d.onValueChanged.AddListener([&](int i) { seen.push_back(i); });
  d.SetValue(1);  // no options: nothing to choose
  EXPECT_EQ(d.selectedText(), "");

  d.ClearOptions();
  // The first option becomes the caption at once, and listeners are not told: seen holds no 0 at
  // the end.
  d.AddOptions({"control", "map-b", "map-c"});
  EXPECT_EQ(At<Text>(*root, "Choice/Label").text(), "control");
  d.SetValue(2);
  d.SetValue(2);
  d.SetValue(9);  // clamps to 2 again
  EXPECT_EQ(d.selectedText(), "map-c");
  EXPECT_EQ(At<Text>(*root, "Choice/Label").text(), "map-c");

  EXPECT_TRUE(UiInput::TapAt(ScreenOf("Choice")));
  EXPECT_TRUE(d.isExpanded());
  // Choosing an option both closes the list and reports the new index.
  d.Choose(1);
  EXPECT_FALSE(d.isExpanded());
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));

  d.ClearOptions();
  EXPECT_EQ(d.value(), 0);
  EXPECT_EQ(At<Text>(*root, "Choice/Label").text(), "");
  EXPECT_EQ(seen.size(), 2u) << "clearing tells nobody";
}

TEST_F(ControlsTest, InputFieldTypesWhileFocusedAndEndsTheEditOnATapElsewhere) {
  InputField& f = At<InputField>(*root, "Code");
  std::vector<std::string> changes, ends;
  f.onValueChanged.AddListener([&](std::string t) { changes.push_back(t); });
  f.onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });

  UiInput::TypeText("ignored");  // nothing has the focus
  EXPECT_TRUE(UiInput::TapAt(ScreenOf("Code")));
  EXPECT_TRUE(f.isFocused());
  UiInput::TypeText("12");
  UiInput::TypeText("3");
  UiInput::Backspace();
  // One TypeText call gives one change however many characters it carries, so the list reads "12",
  // "123", then "12" after the backspace.
  f.SetText("12");  // the same text: no change
  EXPECT_EQ(changes, (std::vector<std::string>{"12", "123", "12"}));
  EXPECT_EQ(At<Text>(*root, "Code/Shown").text(), "12");
  EXPECT_FALSE(At<Text>(*root, "Code/Hint").enabled()) << "the hint shows only while empty";

  // The corner lies outside all four controls. Losing the focus ends the edit and reports the
  // final text once.
  UiInput::TapAt({5.f, 5.f});  // nothing there
  EXPECT_FALSE(f.isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"12"}));

  f.SetTextColor(Color::red());
  EXPECT_EQ(At<Text>(*root, "Code/Shown").color(), Color::red());
  EXPECT_EQ(f.textColor(), Color::red());
}

TEST_F(ControlsTest, InputFieldContentRulesAndLimit) {
  InputField& f = At<InputField>(*root, "Code");
  f.contentType = InputField::ContentType::IntegerNumber;
  f.characterLimit = 4;
  f.ActivateInputField();
  // The letter and the point are dropped before the limit is counted: "-", "1", "2" and "3" fill
  // the four places, and "4" and "5" are refused.
  UiInput::TypeText("-1a2.345");
  EXPECT_EQ(f.text(), "-123");
  // The old text is emptied first because its four characters would leave no room for "abc"; the
  // field keeps its focus throughout.
  f.SetText("");
  f.contentType = InputField::ContentType::Password;
  UiInput::TypeText("abc");
  EXPECT_EQ(At<Text>(*root, "Code/Shown").text(), "***");
  // The limit of 4 is still set and holds for SetText as well as for typing.
  f.SetText("longer than four");
  EXPECT_EQ(f.text(), "long");
  UiInput::EndEdit();
  EXPECT_FALSE(f.isFocused());
}

// The limit counts characters, not bytes: a letter of two, three or four bytes is kept whole or not at all.
TEST_F(ControlsTest, InputFieldLimitCountsWholeCharacters) {
  InputField& f = At<InputField>(*root, "Code");
  f.ActivateInputField();
  struct Case {
    int limit;
    const char* set;    // given with SetText
    const char* typed;  // then typed
    const char* text;
  };
  // With limit 4, "ab" takes two more letters and refuses the third, giving four characters in six
  // bytes. A count of bytes would have stopped after the first accented letter.
  const std::vector<Case> cases{
      {3, "h\u00e9llo", "", "h\u00e9l"},
      {2, "\u20ac\u20ac\u20ac", "", "\u20ac\u20ac"},
      {1, "\U0001F600x", "", "\U0001F600"},
      {4, "ab", "\u00e7\u00e9\u00e8", "ab\u00e7\u00e9"},
      {3, "", "a\U0001F600\u20acz", "a\U0001F600\u20ac"},
      {2, "a", "\u00e9", "a\u00e9"},
  };
  for (const Case& c : cases) {
    // The limit is lifted while the text is emptied, then set before the new text so that SetText
    // is held to it. 0 means no limit.
    f.characterLimit = 0;
    f.SetText("");
    f.characterLimit = c.limit;
    f.SetText(c.set);
    UiInput::TypeText(c.typed);
    EXPECT_EQ(f.text(), c.text) << "limit " << c.limit << ", set '" << c.set << "', typed '" << c.typed << "'";
  }

  f.characterLimit = 0;
  f.SetText("");
  f.contentType = InputField::ContentType::Password;
  UiInput::TypeText("\u00e9t\u00e9");
  EXPECT_EQ(At<Text>(*root, "Code/Shown").text(), "***") << "one star a character";
  // Backspace removes both bytes of the last letter; removing one would leave broken UTF-8.
  UiInput::Backspace();
  EXPECT_EQ(f.text(), "\u00e9t");
}

}  // namespace
}  // namespace platform::test
