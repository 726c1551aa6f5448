// The game's base component: delayed calls always on a later frame and dying with their component, the quiet
// destroy step during shutdown, and the hub reference filled at creation.

#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "tests/game/GameSceneTestSupport.h"

namespace Qorvin::test {
namespace {

class Probe : public QVBehaviour {
 public:
  int destroyedNotQuitting = 0;
  int* sink = nullptr;
  // The count lives in the test, outside the probe, so it can still be read once the component is
  // gone. With no sink set the hook does nothing.
  void OnDestroyNotQuitting() override {
    if (sink) ++*sink;
  }
};

class QVBehaviourTest : public GameSceneTest {
 protected:
  Probe& NewProbe() { return *engine->CreateObject("Probe").AddComponent<Probe>(); }
};

TEST_F(QVBehaviourTest, InvokeCallbackRunsLaterInItsOwnClock) {
  struct Case {
    const char* name;
    float delay;
    bool realTime;
    float timeScale;
    int framesTooEarly;  // frames after which it must not have run yet
    // A negative value means it must never run: the frozen row steps 120 frames and then skips the
    // checks for a single run.
    int framesUntilRun;  // frames after which it must have run
  };
  const std::vector<Case> cases = {
      {"zero delay waits for the next frame", 0.f, false, 1.f, 0, 1},
      {"game time", 0.5f, false, 1.f, 25, 32},
      {"game time stands still while frozen", 0.5f, false, 0.f, 120, -1},
      {"real time runs while frozen", 0.5f, true, 0.f, 25, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine for each row, so neither the earlier probe nor a call still pending on it
    // reaches the next row.
    Restart();
    Frames(1);
    platform::Time::SetTimeScale(c.timeScale);
    int runs = 0;
    NewProbe().InvokeCallback(
        c.delay, [&runs] { ++runs; }, c.realTime);
    EXPECT_EQ(runs, 0) << "never inside the call";
    Frames(c.framesTooEarly);
    EXPECT_EQ(runs, 0);
    if (c.framesUntilRun >= 0) {
      // Steps only the remainder: the 0.5 s rows have had 25 frames, so 7 more bring them to 32.
      Frames(c.framesUntilRun - c.framesTooEarly);
      EXPECT_EQ(runs, 1);
      Frames(60);
      EXPECT_EQ(runs, 1) << "once";
    }
    // The scale is set through a static call, not on this row's engine, so it is put back to 1
    // instead of leaving 0 for whatever runs next.
    platform::Time::SetTimeScale(1.f);
  }
}

TEST_F(QVBehaviourTest, InvokeCallbackDiesWithItsComponentsObject) {
  struct Case {
    const char* name;
    bool destroy;
  };
  for (const Case c : {Case{"destroyed", true}, Case{"deactivated", false}}) {
    SCOPED_TRACE(c.name);
    Probe& probe = NewProbe();
    platform::GameObject* object = &probe.gameObject();
    int runs = 0;
    probe.InvokeCallback(0.1f, [&runs] { ++runs; });
    // Two frames are well short of 0.1 s, so the call is still pending when its object is
    // destroyed or switched off.
    Frames(2);
    if (c.destroy)
      platform::Destroy(object);
    else
      object->SetActive(false);
    Frames(30);
    // Switching the object back on must not revive the dropped call. A destroyed object must not
    // be touched here, hence the condition.
    if (!c.destroy) object->SetActive(true);
    Frames(30);
    EXPECT_EQ(runs, 0);
  }
}

TEST_F(QVBehaviourTest, OnDestroyNotQuittingRunsOnDestroyButNotWhileQuitting) {
  int calls = 0;
  Probe& destroyed = NewProbe();
  destroyed.sink = &calls;
  platform::Destroy(&destroyed.gameObject());
  Frames(1);
  EXPECT_EQ(calls, 1);

  // Both probes share the counter that already stands at 1, so an unchanged count proves that
  // neither the active nor the inactive one ran the hook.
  Probe& atQuit = NewProbe();
  atQuit.sink = &calls;
  Probe& inactiveAtQuit = NewProbe();
  inactiveAtQuit.sink = &calls;
  inactiveAtQuit.gameObject().SetActive(false);
  engine->Quit();
  EXPECT_EQ(calls, 1);
}

TEST_F(QVBehaviourTest, TheHubReferenceIsFilledAtCreationWhenEmpty) {
  // The reference is static and can outlive an earlier test's engine, so it is emptied before the
  // case without a hub.
  QVBehaviour::QVMANAGER.Reset();
  NewProbe();
  EXPECT_FALSE(QVBehaviour::QVMANAGER) << "no hub yet: stays empty";
  Tessarel::QVManager* hub = StartHub();
  NewProbe();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(QVBehaviour::qvManager(), hub);
}

// The five game references take what they are given; the hub reference only ever holds the hub found at creation.
TEST_F(QVBehaviourTest, SettingTheHubReferenceChangesNothingWhileTheOtherSettersStore) {
  Tessarel::QVManager* hub = StartHub();
  BuildScene();
  Frames(1);
  ASSERT_NE(hub, nullptr);
  QVBehaviour::set_qvManager(nullptr);
  EXPECT_EQ(QVBehaviour::qvManager(), hub);

  auto stores = [](const char* name, auto get, auto set) {
    SCOPED_TRACE(name);
    auto* before = get();
    // A reference that was already null would make the store check below pass for nothing. The
    // assertion leaves only this lambda, so the remaining references are still tried.
    ASSERT_NE(before, nullptr);
    set(nullptr);
    EXPECT_EQ(get(), nullptr);
    set(before);
    EXPECT_EQ(get(), before);
  };
  stores("game", QVBehaviour::game, QVBehaviour::set_game);
  stores("dataManager", QVBehaviour::dataManager, QVBehaviour::set_dataManager);
  stores("resourcesManager", QVBehaviour::resourcesManager, QVBehaviour::set_resourcesManager);
  stores("player", QVBehaviour::player, QVBehaviour::set_player);
  stores("cam", QVBehaviour::cam, QVBehaviour::set_cam);
}

}  // namespace
}  // namespace Qorvin::test
