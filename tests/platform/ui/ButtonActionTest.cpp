// Buttons wired to named operations in data: the click reaches the operation on the target named by path, and
// bad wiring logs one error instead of calling anything.

#include <string>
#include <vector>

#include "platform/animation/AnimationEvents.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonAction.h"
#include "platform/ui/UiInput.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::test {
namespace {

// Shared by the whole file because panels are created from JSON by type name, which leaves no
// place to hand them a recorder.
std::vector<std::string> calls;

class Panel : public Component {
 public:
  void Show() { calls.push_back("Show " + gameObject().name()); }
};
// Has no Show. It sits before the panel on Shop, so the search for a component that answers must
// go on past the first one.
class Other : public Component {};

class ButtonActionTest : public UiTest {
 protected:
  // Runs anew for each test: the list starts empty, and the type names are registered before Build
  // meets them in the JSON.
  ButtonActionTest() {
    calls.clear();
    ComponentRegistry::Register<Panel>("TestPanel");
    ComponentRegistry::Register<Other>("TestOther");
    AnimationEvents::Register<Panel>("Show", &Panel::Show);
  }
  // A canvas with one full-screen button carrying the given action components, and two targets.
  GameObject& BuildWith(const std::string& actions) {
    Build("{'name': 'Shop', 'components': [{'type': 'TestOther'}, {'type': 'TestPanel'}]}");
    // The actions are spliced into the button's component array right after Button, so a non-empty
    // string must start with a comma. Only the canvas is returned; Shop is a root of its own and
    // is reached by name.
    return Build(
        "{'name': 'Canvas', 'components': [{'type': 'Canvas'}], 'children': ["
        "{'name': 'bOpen', 'components': [{'type': 'RectTransform', 'sizeDelta': [1080, 1920]},"
        "{'type': 'Image'}, {'type': 'Button'}" +
        actions + "], 'children': [{'name': 'Badge', 'components': [{'type': 'TestPanel'}]}]}]}");
  }
};

// A path with a leading slash starts at the roots, while 'Badge' is found below the button's own
// object. The calls come in the order of the action components.
TEST_F(ButtonActionTest, ATapCallsTheOperationOnEachTargetInOrder) {
  BuildWith(
      ", {'type': 'ButtonAction', 'target': '/Shop', 'operation': 'Show'},"
      " {'type': 'ButtonAction', 'target': 'Badge', 'operation': 'Show'}");
  Frames(1);
  EXPECT_TRUE(UiInput::TapNamed("bOpen"));
  EXPECT_EQ(calls, (std::vector<std::string>{"Show Shop", "Show Badge"}));
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(ButtonActionTest, BadWiringLogsOneErrorAndCallsNothing) {
  struct Case {
    const char* target;
    const char* operation;
    const char* error;
  };
  // The rows fail at successive points: no such root, no such child, an operation name nobody
  // registered, and an object whose components do not answer a known operation.
  for (const Case& c : {Case{"/Nowhere", "Show", "no object at '/Nowhere'"},
                        Case{"/Shop/Missing", "Show", "no object at '/Shop/Missing'"},
                        Case{"/Shop", "Vanish", "unknown operation 'Vanish'"},
                        Case{"/Canvas", "Show", "nothing at '/Canvas' answers 'Show'"}}) {
    SCOPED_TRACE(c.target);
    log.Clear();
    calls.clear();
    GameObject& canvas = BuildWith(std::string(", {'type': 'ButtonAction', 'target': '") + c.target +
                                   "', 'operation': '" + c.operation + "'}");
    Frames(1);
    // The tap still counts as a hit, since the button received it; only the action behind it
    // fails.
    EXPECT_TRUE(UiInput::TapNamed("bOpen"));
    EXPECT_TRUE(calls.empty());
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    // Each round builds the same two roots, so both go and a frame runs before the next; a
    // leftover Shop would share its name with the new one.
    Destroy(&canvas);
    Destroy(engine->FindRoot("Shop"));
    Frames(1);
  }
}

TEST_F(ButtonActionTest, TheTargetIsLookedUpAtEachClick) {
  GameObject& canvas = BuildWith(", {'type': 'ButtonAction', 'target': '/Shop', 'operation': 'Show'}");
  Frames(1);
  Destroy(engine->FindRoot("Shop"));
  Frames(1);
  auto& action = *canvas.FindPath("bOpen")->GetComponent<ButtonAction>();
  // Run returns the number of calls made. The same action gives 0 while Shop is gone and 1 once a
  // new object has that name, so it cannot be holding on to the first target.
  EXPECT_EQ(action.Run(), 0);
  Build("{'name': 'Shop', 'components': [{'type': 'TestPanel'}]}");
  EXPECT_EQ(action.Run(), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"Show Shop"}));
}

}  // namespace
}  // namespace platform::test
