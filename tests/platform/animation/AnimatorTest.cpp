/*
 * Runs animators on small JSON controllers, one simulated frame at a time, and checks state
 * changes, parameters, state scripts, animation events and the messages logged for bad input.
 * Script and event types are registered by name in the fixture before a controller that names them
 * is parsed. Script calls can be read back from a shared journal, other results from the
 * animator's parameters, its current state or the log. Frame counts matter throughout: a frame is
 * 1/60 s, and a parameter set between frames usually shows its effect on the state after the next
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/RegisterAnimationTypes.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

using Strings = std::vector<std::string>;

// One list for the whole process, because the scripts are created from the controller and a test
// holds no pointer to them. The fixture empties it so that entries of an earlier test do not leak
// in.
Strings& Journal() {
  static Strings journal;
  return journal;
}

// Writes every call it gets, tagged with its label, to the journal.
class Recorder : public StateMachineBehaviour {
 public:
  std::string label;
  // The visitor ties the JSON key to the member, so the label comes from the script's entry in the
  // controller.
  void Fields(FieldVisitor& v) override { v("label", label); }
  void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { Journal().push_back(label + ":enter:" + s.name); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override {
    Journal().push_back(label + ":update:" + s.name);
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& s) override { Journal().push_back(label + ":exit:" + s.name); }
};

// Sets a bool to the opposite of `status` on entering its state and on every update there.
class FlipBool : public StateMachineBehaviour {
 public:
  std::string boolName;
  bool status = false;
  void Fields(FieldVisitor& v) override {
    v("boolName", boolName);
    v("status", status);
  }
  // With status false the bool becomes true. Repeating this on update means a value set from
  // outside lasts only until the next update in this state.
  void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.SetBool(boolName, !status); }
  void OnStateUpdate(Animator& a, const AnimatorStateInfo&) override { a.SetBool(boolName, !status); }
};

// Counts the seconds spent in its state into a float; zero again when the state is left.
class StateTimer : public StateMachineBehaviour {
 public:
  std::string timerName;
  float time = 0.f;
  void Fields(FieldVisitor& v) override { v("timerName", timerName); }
  void OnStateUpdate(Animator& a, const AnimatorStateInfo&) override {
    time += Time::deltaTime();
    a.SetFloat(timerName, time);
  }
  // Both the member and the parameter go back to zero: clearing only the parameter would let the
  // next visit carry on from the old total.
  void OnStateExit(Animator& a, const AnimatorStateInfo&) override {
    time = 0.f;
    a.SetFloat(timerName, 0.f);
  }
};

class Receiver : public Component {
 public:
  int pings = 0;
  virtual void Ping() { ++pings; }
};
// Adds nothing of its own; it shows that an operation registered for the base class also reaches a
// derived component.
class DerivedReceiver : public Receiver {};

class AnimatorTest : public EngineTest {
 protected:
  AnimatorTest() {
    RegisterAnimationTypes();
    StateMachineBehaviour::Register<Recorder>("Recorder");
    StateMachineBehaviour::Register<FlipBool>("FlipBool");
    StateMachineBehaviour::Register<StateTimer>("StateTimer");
    // Ties the event name used in the JSON to a member function; an event whose name finds no
    // receiver only logs a warning.
    AnimationEvents::Register<Receiver>("Ping", &Receiver::Ping);
    Journal().clear();
  }

  // The object's name matters to callers that check the log, since warnings quote it, as in
  // "Animator on 'Actor'".
  Animator& Make(std::string_view json, const std::string& name = "Actor") {
    auto controller = AnimatorController::Parse(json, "test");
    EXPECT_NE(controller, nullptr);
    GameObject& o = GameObject::Create(name);
    Animator* a = o.AddComponent<Animator>();
    a->SetController(controller);
    return *a;
  }
  std::string State(const Animator& a) const { return a.GetCurrentStateInfo().name; }
};

// Idle and Run swap on triggers, while Die leads to Dead from any state. Dead has no way out, and
// no transition reads Speed, so tests can change it without moving the state.
constexpr const char* kRunner = R"({
  "parameters": [{"name": "Run", "type": "trigger"}, {"name": "Stop", "type": "trigger"},
                 {"name": "Die", "type": "bool"}, {"name": "Speed", "type": "float"}],
  "states": [
    {"name": "Idle", "loop": true, "transitions": [{"to": "Run", "conditions": [{"parameter": "Run"}]}]},
    {"name": "Run", "loop": true, "transitions": [{"to": "Idle", "conditions": [{"parameter": "Stop"}]}]},
    {"name": "Dead"}
  ],
  "anyState": [{"to": "Dead", "conditions": [{"parameter": "Die", "mode": "if"}]}]
})";

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
  const int RUN = Animator::StringToHash("Run");
  Animator& a = Make(kRunner);
  a.SetTrigger(RUN);
  a.SetTrigger(RUN);  // set twice, still one transition
  Frames(1);
  EXPECT_EQ(State(a), "Run");
  EXPECT_FALSE(a.GetBool(RUN));

  // A trigger no transition of the current state uses waits for one that does.
  a.SetTrigger(RUN);
  // In Run only Stop is looked at, so the Run trigger stays set however many frames pass.
  Frames(2);
  EXPECT_EQ(State(a), "Run");
  EXPECT_TRUE(a.GetBool(RUN));
  a.SetTrigger("Stop");
  Frames(1);
  EXPECT_EQ(State(a), "Idle");
  // The waiting Run trigger is used one frame after Stop, not in the same one: a single frame
  // makes a single transition here.
  Frames(1);
  EXPECT_EQ(State(a), "Run");
  EXPECT_FALSE(a.GetBool(RUN));
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotReenterItsOwnState) {
  Animator& a = Make(kRunner);
  a.SetBool("Die", true);
  Frames(1);
  EXPECT_EQ(State(a), "Dead");
  // Die stays true, so the any-state condition holds on every frame. Re-entering Dead would
  // restart its time, which is why growing time is checked as well as the name.
  const float before = a.GetCurrentStateInfo().normalizedTime;
  Frames(5);
  EXPECT_EQ(State(a), "Dead");
  EXPECT_GT(a.GetCurrentStateInfo().normalizedTime, before);
}

TEST_F(AnimatorTest, DampedFloatMovesSmoothlyTowardItsTarget) {
  const int SPEED = Animator::StringToHash("Speed");
  Animator& a = Make(kRunner);
  float last = 0.f;
  // Sixty steps of 1/60 s make one second, ten times the 0.1 s damping time, enough to come within
  // 0.01 of the target. The first step must move, but by less than half the way.
  for (int i = 0; i < 60; ++i) {
    a.SetFloat(SPEED, 1.f, 0.1f, 1.f / 60.f);
    const float v = a.GetFloat(SPEED);
    if (i == 0) {
      EXPECT_GT(v, 0.f);
      EXPECT_LT(v, 0.5f);
    }
    EXPECT_GE(v, last);
    EXPECT_LE(v, 1.001f);
    last = v;
  }
  EXPECT_GT(last, 0.99f);
  a.SetFloat(SPEED, -2.f);
  EXPECT_EQ(a.GetFloat(SPEED), -2.f);
  // A damping time of zero reaches the target in one call, like the plain setter above.
  a.SetFloat(SPEED, 3.f, 0.f, 1.f / 60.f);
  EXPECT_EQ(a.GetFloat(SPEED), 3.f);
}

TEST_F(AnimatorTest, StateScriptsHearEnterUpdateAndExitInOrder) {
  Animator& a = Make(R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "states": [
      {"name": "A", "loop": true, "scripts": [{"type": "Recorder", "label": "a"}],
       "transitions": [{"to": "B", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "B", "loop": true, "scripts": [{"type": "Recorder", "label": "b"}]}
    ]})");
  Frames(1);
  // The start state is entered and updated within the same frame.
  EXPECT_EQ(Journal(), (Strings{"a:enter:A", "a:update:A"}));
  Journal().clear();
  a.SetBool("Go", true);
  Frames(2);
  // A still gets its update in the frame that leaves it. B is entered in that frame too, but its
  // first update comes in the next one.
  EXPECT_EQ(Journal(), (Strings{"a:update:A", "a:exit:A", "b:enter:B", "b:update:B"}));
}

TEST_F(AnimatorTest, ScriptFieldsComeFromTheControllerAndEachAnimatorHasItsOwnScripts) {
  constexpr const char* json = R"({
    "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Timer", "type": "float"}],
    "states": [
      {"name": "Idle", "loop": true, "scripts": [{"type": "FlipBool", "boolName": "Walk", "status": false}],
       "transitions": [{"to": "Walk", "conditions": [{"parameter": "Walk", "mode": "if"}]}]},
      {"name": "Walk", "loop": true, "scripts": [{"type": "StateTimer", "timerName": "Timer"}],
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "Walk", "mode": "ifNot"}]}]}
    ]})";
  // FlipBool turns Walk on in Idle, so each animator moves to Walk by itself. Early runs 60 frames
  // and Late 30, about half a second apart; the margin of 0.4 leaves room for the frames spent in
  // Idle.
  Animator& early = Make(json, "Early");
  Frames(30);
  Animator& late = Make(json, "Late");
  Frames(30);
  EXPECT_EQ(State(early), "Walk");
  EXPECT_EQ(State(late), "Walk");
  EXPECT_GT(early.GetFloat("Timer"), late.GetFloat("Timer") + 0.4f);
  early.SetBool("Walk", false);
  // Just one frame: entering Idle makes FlipBool set Walk again, so another frame could lead back
  // to Walk and restart the timer.
  Frames(1);
  EXPECT_EQ(State(early), "Idle");
  EXPECT_EQ(early.GetFloat("Timer"), 0.f);
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheStateToPlayThrough) {
  Animator& a = Make(R"({"states": [
      {"name": "Open", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Idle", "loop": true}]})");
  Frames(27);  // 0.45 s of the 0.5 s state
  EXPECT_EQ(State(a), "Open");
  // 31 frames in all, about 0.52 s, just past the state's 0.5 s. The transition has no conditions,
  // so only the exit time holds it back.
  Frames(4);
  EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, AnimationEventCallsTheNamedOperationOnceEachPass) {
  Animator& a = Make(R"({"states": [{"name": "Loop", "loop": true, "events": [{"time": 0.5, "function": "Ping"}]}]})");
  // The event looks for a receiver on the animator's own object; the one on the other object must
  // stay at zero pings.
  Receiver* own = a.gameObject().AddComponent<DerivedReceiver>();
  Receiver* elsewhere = GameObject::Create("Elsewhere").AddComponent<Receiver>();
  std::vector<std::string> heard;
  a.onAnimationEvent.AddListener([&](const std::string& name) { heard.push_back(name); });
  // No length is given, and the counts fit a pass of one second: the event falls at 0.5 s, between
  // frames 24 and 36, and again at 1.5 s, before frame 96.
  Frames(24);
  EXPECT_EQ(own->pings, 0);
  Frames(12);
  EXPECT_EQ(own->pings, 1);
  Frames(60);
  EXPECT_EQ(own->pings, 2);
  EXPECT_EQ(elsewhere->pings, 0);
  EXPECT_EQ(heard, (Strings{"Ping", "Ping"}));
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnce) {
  Make(
      R"({"states": [{"name": "Loop", "loop": true, "length": 0.1, "events": [{"time": 0.5, "function": "Nobody"}]}]})");
  // Half a second covers about five passes of the 0.1 s loop, yet the warning may appear only
  // once.
  Frames(30);
  EXPECT_EQ(log.Count("Animator on 'Actor': animation event 'Nobody' has no receiver"), 1);
}

TEST_F(AnimatorTest, SwitchedOffAnimatorPausesAndStillTakesParameters) {
  Animator& a = Make(kRunner);
  Frames(1);
  a.SetEnabled(false);
  a.SetTrigger("Run");
  // The trigger set while the component is off is kept, not dropped, and takes effect in the first
  // frame after it is on again. The second half checks the same for an inactive object.
  Frames(5);
  EXPECT_EQ(State(a), "Idle");
  a.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(State(a), "Run");

  a.gameObject().SetActive(false);
  a.SetTrigger("Stop");
  Frames(2);
  EXPECT_EQ(State(a), "Run");
  a.gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, StandingGameTimeHoldsTheStateTime) {
  Animator& a = Make(kRunner);
  Frames(10);
  const float t = a.GetCurrentStateInfo().normalizedTime;
  Time::SetTimeScale(0.f);
  Frames(10);
  // Exact equality is meant: with a time scale of zero the ten frames must add nothing at all.
  EXPECT_EQ(a.GetCurrentStateInfo().normalizedTime, t);
}

TEST_F(AnimatorTest, MissingOrMismatchedParameterWarnsOncePerName) {
  Animator& a = Make(kRunner);
  // Three rounds show that each warning is given once and not per call. The float written to the
  // bool Die must also leave it false.
  for (int i = 0; i < 3; ++i) {
    a.SetBool("Missing", true);
    a.SetFloat("Die", 1.f);
  }
  EXPECT_FALSE(a.GetBool("Die"));
  EXPECT_EQ(log.Count("Animator on 'Actor': parameter 'Missing' does not exist"), 1);
  EXPECT_EQ(log.Count("Animator on 'Actor': parameter 'Die' is not a float"), 1);
}

TEST_F(AnimatorTest, SeveralAnimatorsOnOneObjectAreDrivenApart) {
  Animator& main = Make(kRunner, "Player");
  Animator* cop = main.gameObject().AddComponent<Animator>();
  // Both animators share one controller, but triggers and current state belong to each animator,
  // so only cop leaves Idle.
  cop->SetController(main.controller());
  Ref<Animator> inUse(cop);
  inUse->SetTrigger("Run");
  Frames(1);
  EXPECT_EQ(State(*cop), "Run");
  EXPECT_EQ(State(main), "Idle");
}

TEST_F(AnimatorTest, BadControllersAreRefusedWithTheirName) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {"{", "Animator controller 'bad': not valid JSON"},
      {R"({"states": []})", "Animator controller 'bad': no states"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "B"}]}]})",
       "Animator controller 'bad': transition to unknown state 'B'"},
      {R"({"parameters": [{"name": "F", "type": "float"}],
           "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "F", "mode": "if"}]}]}]})",
       "Animator controller 'bad': mode 'if' does not fit parameter 'F'"},
      {R"({"states": [{"name": "A", "loop": "yes"}]})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    log.Clear();
    EXPECT_EQ(AnimatorController::Parse(c.json, "bad"), nullptr);
    // Exactly one error for each refused controller, hence the log is cleared on every round.
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
    // An empty expected text, used for the wrongly typed loop value, asks for some error without
    // fixing its wording.
    if (*c.error) {
      EXPECT_EQ(log.texts(LogLevel::Error)[0], c.error);
    }
  }
}

TEST_F(AnimatorTest, ControllerFromResourcesDrivesCurvesOfItsObject) {
  GameObject* doorTemplate = Resources::LoadTemplate("animation/Door");
  ASSERT_NE(doorTemplate, nullptr);
  GameObject* door = Instantiate(*doorTemplate);
  ASSERT_NE(door, nullptr);
  Animator* a = door->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->controller(), nullptr);
  EXPECT_EQ(a->speed, 2.f);
  GameObject* leaf = door->FindChild("Leaf");
  // Switched off by hand so that the next frame proves the controller's curves write the active
  // flag and turn it on again.
  leaf->SetActive(false);
  Frames(1);
  EXPECT_TRUE(leaf->activeSelf());

  a->SetBool("Open", true);
  Frames(1);
  EXPECT_EQ(State(*a), "Opening");
  Frames(7);  // 7 frames at double speed: just under half of the half-second state
  // 7 frames x 1/60 s x speed 2 is 0.233 s, or 0.467 of the half-second state; on a straight way
  // from 0 to 2 that gives x = 0.93. One frame moves the leaf about 0.13, so the tolerance of 0.05
  // catches being a frame off.
  EXPECT_NEAR(leaf->transform().localPosition().x, 0.93f, 0.05f);
  Frames(10);
  EXPECT_EQ(State(*a), "Opened");
  Frames(1);
  EXPECT_FALSE(leaf->activeSelf());
  EXPECT_FLOAT_EQ(leaf->transform().localPosition().x, 2.f);

  // Cleared first, so that the error found below can only come from loading the broken controller.
  log.Clear();
  EXPECT_EQ(Resources::Load<AnimatorController>("animation/Broken"), nullptr);
  EXPECT_FALSE(log.texts(LogLevel::Error).empty());
}

TEST_F(AnimatorTest, PlayJumpsToAStateThroughItsScripts) {
  Animator& a = Make(R"({"states": [
      {"name": "A", "loop": true, "scripts": [{"type": "Recorder", "label": "a"}]},
      {"name": "B", "loop": true, "scripts": [{"type": "Recorder", "label": "b"}]}]})");
  // Lets A be entered before the journal is cleared, leaving only the calls made by Play.
  Frames(1);
  Journal().clear();
  a.Play("B");
  // Play runs exit and enter before it returns; no frame is needed, and neither state gets an
  // update.
  EXPECT_EQ(Journal(), (Strings{"a:exit:A", "b:enter:B"}));
  EXPECT_TRUE(a.IsInState("B"));
}

}  // namespace
}  // namespace platform::test
