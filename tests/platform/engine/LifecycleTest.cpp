/*
 * Checks when the engine calls the steps of a component, from Awake through the updates to
 * OnDestroy, and how time drives them. Probe components write "label:Step" entries to a shared
 * journal; the tests advance the engine with Frames or Step and compare the journal with the
 * expected order. Creation steps run inside the call that adds or activates, Start waits for a
 * frame, and Destroy takes effect at a frame's end. The last test covers an object that destroys
 * itself while it is still waking.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/ComponentRegistry.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

using Strings = std::vector<std::string>;

class LifecycleTest : public EngineTest {
 protected:
  LifecycleTest() {
    // The journal is shared between tests, so it is emptied here; the types are registered because
    // some tests create probes by name from JSON.
    RegisterProbeTypes();
    Journal().clear();
  }
  Probe* Add(GameObject& o, const std::string& label) { return o.AddComponent<Probe>(label); }
};

TEST_F(LifecycleTest, AddOnActiveObjectAwakesInsideTheCallAndStartsNextFrame) {
  GameObject& o = GameObject::Create("A");
  Add(o, "a");
  EXPECT_EQ(Journal(), (Strings{"a:Awake", "a:OnEnable"}));
  Frames(1, 0.02);  // exactly one fixed step
  EXPECT_EQ(Journal(), (Strings{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForItsFirstActivation) {
  GameObject& o = GameObject::Create("A");
  // Deactivating before the probe is added is what holds back Awake; on an active object it would
  // run inside Add.
  o.SetActive(false);
  Probe* p = Add(o, "a");
  Frames(2);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(p->updates, 0);
  o.SetActive(true);
  EXPECT_EQ(Journal(), (Strings{"a:Awake", "a:OnEnable"}));
  o.SetActive(false);
  o.SetActive(true);
  // Awake runs once in a lifetime, so the second activation adds only OnEnable.
  EXPECT_EQ(Journal(), (Strings{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}));
}

TEST_F(LifecycleTest, ExecutionOrderRulesAwakeStartAndUpdates) {
  // Built in one template so both wake in the same pass: the early one first although it comes second.
  GameObject* root = engine->InstantiateJson(
      R"({"name": "Hub", "components": [{"type": "Probe", "label": "late"}, {"type": "EarlyProbe", "label": "early"}]})",
      "inline");
  ASSERT_NE(root, nullptr);
  Frames(1);
  // Steps picks the journal entries of one step, so each order is compared without the other steps
  // in between.
  EXPECT_EQ(Steps("Awake"), (Strings{"early:Awake", "late:Awake"}));
  EXPECT_EQ(Steps("Start"), (Strings{"early:Start", "late:Start"}));
  EXPECT_EQ(Steps("Update"), (Strings{"early:Update", "late:Update"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesButStartsWhenEnabled) {
  GameObject& o = GameObject::Create("A");
  Probe* p = Add(o, "a");
  // Awake and OnEnable have already run inside Add; disabling now holds back Start and the
  // updates.
  p->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(p->updates, 0);
  EXPECT_TRUE(Steps("Start").empty());
  p->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Steps("Start"), (Strings{"a:Start"}));
  EXPECT_EQ(p->updates, 1);
}

TEST_F(LifecycleTest, DestroyRunsAtEndOfFrameChildrenFirst) {
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C");
  child.transform().SetParent(&parent.transform());
  Add(parent, "p");
  Add(child, "c");
  Frames(1);
  Journal().clear();
  // A Ref turns false once its object is destroyed, which lets the test ask about an object that
  // may no longer exist.
  Ref<GameObject> rp(&parent), rc(&child);
  Destroy(&parent);
  Destroy(&parent);  // idempotent
  EXPECT_TRUE(rp);
  EXPECT_EQ(engine->Find("C"), &child);  // still found until the end of the frame
  Frames(1);
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc);
  // The frame also runs ordinary updates before the destruction, so only the last four entries are
  // compared.
  const Strings tail(Journal().end() - 4, Journal().end());
  EXPECT_EQ(tail, (Strings{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInGameTime) {
  GameObject& o = GameObject::Create("A");
  Ref<GameObject> r(&o);
  Destroy(&o, 0.5f);
  // At scale 0 game time stands still, so a full second of frames does not use up any of the
  // half-second delay.
  Time::SetTimeScale(0.f);
  Frames(60);
  EXPECT_TRUE(r);
  Time::SetTimeScale(1.f);
  // A frame lasts 1/60 s: 29 frames are about 0.483 s, short of the delay, and 31 are about 0.517
  // s. Frame 30 falls right on 0.5, where rounding could decide, so it is not checked by itself.
  Frames(29);
  EXPECT_TRUE(r);
  Frames(2);
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  GameObject& o = GameObject::Create("A");
  Probe* a = Add(o, "a");
  Add(o, "b");
  Ref<Probe> ra(a);
  Destroy(a);
  Frames(1);
  EXPECT_FALSE(ra);
  // Only the component was destroyed, so the search on its object now finds the second probe.
  ASSERT_NE(o.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(o.GetComponent<Probe>()->label, "b");
}

TEST_F(LifecycleTest, PauseResumeAndQuitReachActiveComponents) {
  GameObject& on = GameObject::Create("On");
  GameObject& off = GameObject::Create("Off");
  Add(on, "on");
  Add(off, "off");
  off.SetActive(false);
  Frames(1);
  Journal().clear();
  engine->Pause(true);
  engine->Pause(true);  // a second pause is not a new event
  engine->Pause(false);
  engine->Quit();
  // The inactive object gets no pause or quit calls, and no OnDisable at the end because it was
  // already disabled when it was deactivated. It still gets OnDestroy, since it had been woken
  // before.
  EXPECT_EQ(Journal(), (Strings{"on:Pause", "on:Resume", "on:Quit", "off:OnDestroy", "on:OnDisable", "on:OnDestroy"}));
  EXPECT_TRUE(engine->roots().empty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      // Without this guard each frame would add another probe, and the single Start expected below
      // would not hold.
      if (done) return;
      done = true;
      gameObject().AddComponent<Probe>("spawned");
    }
  };
  GameObject& o = GameObject::Create("A");
  o.AddComponent<Spawner>();
  Frames(1);
  // Awake and OnEnable ran inside AddComponent, but the frame that was already running gave the
  // new probe neither Start nor Update.
  EXPECT_EQ(Journal(), (Strings{"spawned:Awake", "spawned:OnEnable"}));
  Frames(1);
  EXPECT_EQ(Steps("Start"), (Strings{"spawned:Start"}));
}

TEST_F(LifecycleTest, ErrorThrownByAComponentIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw ArgumentOutOfRangeError("states"); }
  };
  GameObject& o = GameObject::Create("A");
  o.AddComponent<Thrower>();
  // Added after the throwing component, so its update count shows that the error did not end the
  // update pass.
  Probe* p = Add(o, "after");
  Frames(1);
  EXPECT_EQ(p->updates, 1);
  EXPECT_TRUE(log.Contains("(Parameter 'states')"));
}

TEST_F(LifecycleTest, TimeScaleScalesGameTimeButNotUnscaledTime) {
  Time::SetTimeScale(0.5f);
  Frames(60);
  EXPECT_NEAR(Time::time(), 0.5f, 1e-4);
  EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4);
  // A long absence spans the whole unscaled delta, while game time is clamped.
  engine->Step(30.0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 30.f);
  // The clamp comes before the scale: thirty seconds are cut to maximumDeltaTime and then halved.
  EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime * 0.5f, 1e-5);
  // The scale is held in range: below 0 freezes, above the largest scale runs at the largest.
  for (const auto& [asked, held] : {std::pair{-1.f, 0.f}, std::pair{1e38f, Time::maximumTimeScale},
                                    std::pair{Time::maximumTimeScale, Time::maximumTimeScale}}) {
    Time::SetTimeScale(asked);
    EXPECT_FLOAT_EQ(Time::timeScale(), held) << asked;
  }
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
  GameObject& o = GameObject::Create("A");
  Add(o, "a");
  Frames(60);  // one second: fifty steps of 0.02 s
  EXPECT_EQ(Steps("FixedUpdate").size(), 50u);
  Journal().clear();
  Time::SetTimeScale(0.f);
  Frames(60);
  EXPECT_TRUE(Steps("FixedUpdate").empty());
}

}  // namespace
}  // namespace platform::test

namespace platform::test {
namespace {

// Destroys its own object while waking, as a second hub does when one already runs.
class SecondHub : public Probe {
 public:
  // Sets the label itself, so the cases that add the hub without JSON still write "hub:Awake".
  SecondHub() : Probe("hub") {}
  void Awake() override {
    // The entry is written first, and destruction is the last statement, so nothing here uses the
    // object once it is being torn down.
    Note("Awake");
    Engine::Current().DestroyImmediate(&gameObject());
  }
};

TEST_F(LifecycleTest, CreationStepDestroysItsObject) {
  ComponentRegistry::Register<SecondHub>("SecondHub");
  struct Case {
    const char* path;
    // Wakes a SecondHub (and a probe after it) on a new object named "Hub"; returns what the call handed back.
    std::function<Object*(Engine&)> wake;
  };
  // Each entry reaches Awake by a different route, since the code that runs after Awake has to
  // notice the destroyed object on every one of them.
  const Case cases[] = {
      {"add",
       [](Engine&) -> Object* {
         GameObject& o = GameObject::Create("Hub");
         return o.AddComponent<SecondHub>();
       }},
      {"add by name",
       [](Engine&) -> Object* {
         GameObject& o = GameObject::Create("Hub");
         return o.AddComponent("SecondHub");
       }},
      {"activate",
       [](Engine&) -> Object* {
         GameObject& o = GameObject::Create("Hub");
         // Keeps both components asleep until SetActive(true), so they wake in one pass and the
         // hub destroys the object before the probe's turn.
         o.SetActive(false);
         o.AddComponent<SecondHub>();
         o.AddComponent<Probe>("after");
         o.SetActive(true);
         return nullptr;
       }},
      {"activate parent",
       [](Engine&) -> Object* {
         GameObject& parent = GameObject::Create("Parent");
         GameObject& o = GameObject::Create("Hub");
         o.transform().SetParent(&parent.transform());
         parent.SetActive(false);
         o.AddComponent<SecondHub>();
         parent.SetActive(true);
         // Activation has no object to hand back, so null is returned to meet the common check.
         return nullptr;
       }},
      {"instantiate",
       [](Engine& e) -> Object* {
         // The template must stay asleep and hidden from Find: only one "hub:Awake" is expected,
         // from the copy, and no "Hub" may be found.
         GameObject* tpl = e.InstantiateJson(
             R"({"name": "Hub", "components": [{"type": "SecondHub", "label": "hub"}, {"type": "Probe", "label": "after"}]})",
             "inline", nullptr, true);
         // A template that fails to build returns a real object, so the null check below fails
         // instead of passing by accident.
         return tpl ? Instantiate(*tpl) : &e.CreateObject("template failed");
       }},
  };
  for (const Case& c : cases) {
    Journal().clear();
    Object* handed = c.wake(*engine);
    EXPECT_EQ(handed, nullptr) << c.path;
    EXPECT_EQ(engine->Find("Hub"), nullptr) << c.path;
    EXPECT_EQ(engine->Find("Hub(Clone)"), nullptr) << c.path;
    EXPECT_TRUE(Steps("OnEnable").empty()) << c.path;
    EXPECT_EQ(Steps("Awake"), (Strings{"hub:Awake"})) << c.path;
    // Two more frames would reveal a Start still queued for a component that is already gone.
    Frames(2);
    EXPECT_TRUE(Steps("Start").empty()) << c.path;
  }
}

}  // namespace
}  // namespace platform::test
