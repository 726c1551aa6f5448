/*
 * Drives coroutines and delayed calls by stepping an engine by hand, then checks how far each one
 * got. The routines of one component append a word to its trace before or after each wait, so the
 * trace shows which waits have ended and in what order. Tests start a routine on that component,
 * run frames or seconds, and read the trace or the engine's count of live routines. What happens
 * inside StartCoroutine is told apart from what needs a later frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

// The routines are members, so each one writes to the trace of the object it is called on; that
// object has to outlive them.
struct Runner : Component {
  std::vector<std::string> trace;

  Routine WaitGame(double t) {
    trace.push_back("begin");
    co_await Seconds{t};
    trace.push_back("game");
  }
  Routine WaitReal(double t) {
    co_await RealSeconds{t};
    trace.push_back("real");
  }
  Routine Ticks(int n) {
    // The word is written before the wait, so tick0 appears inside StartCoroutine and tick n only
    // after n more frames.
    for (int i = 0; i < n; ++i) {
      trace.push_back("tick" + std::to_string(i));
      co_await NextFrame{};
    }
  }
  Routine Child() {
    co_await NextFrame{};
    trace.push_back("child");
  }
  Routine Parent() {
    trace.push_back("parent-in");
    co_await Child();
    trace.push_back("parent-out");
  }
  Routine AtEnd() {
    co_await EndOfFrame{};
    trace.push_back("end");
  }
};

class RoutineTest : public EngineTest {
 protected:
  Runner& MakeRunner() { return *GameObject::Create("R").AddComponent<Runner>(); }
  static bool Has(const Runner& r, const std::string& s) {
    return std::find(r.trace.begin(), r.trace.end(), s) != r.trace.end();
  }
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
  Runner& r = MakeRunner();
  r.StartCoroutine(r.WaitGame(1));
  EXPECT_EQ(r.trace, (std::vector<std::string>{"begin"}));
}

struct ScaleCase {
  float scale;
  int frames;
  bool gameDone;
  bool realDone;
};

TEST_F(RoutineTest, GameAndRealWaitsUnderTimeScale) {
  const ScaleCase cases[] = {
      {1.f, 61, true, true},    // a second of both
      {0.f, 61, false, true},   // game time frozen: only the real wait ends
      {0.5f, 61, false, true},  // half a game second so far
      {0.5f, 121, true, true},  // two real seconds give one game second
  };
  for (const auto& c : cases) {
    // The old engine goes first: assigning the new one directly would construct it while the old
    // one was still alive. Each case then starts with a fresh Runner and an empty trace.
    engine.reset();
    engine = std::make_unique<Engine>();
    Runner& r = MakeRunner();
    Time::SetTimeScale(c.scale);
    r.StartCoroutine(r.WaitGame(1));
    r.StartCoroutine(r.WaitReal(1));
    // 61 frames pass one real second and 121 pass two, the extra frame keeping the wait clear of
    // the exact boundary.
    Frames(c.frames);
    EXPECT_EQ(Has(r, "game"), c.gameDone) << "scale " << c.scale << " frames " << c.frames;
    EXPECT_EQ(Has(r, "real"), c.realDone) << "scale " << c.scale << " frames " << c.frames;
  }
}

TEST_F(RoutineTest, RoutineKeepsRunningWhileDisabledAndEndsWhenDeactivated) {
  Runner& r = MakeRunner();
  r.StartCoroutine(r.Ticks(10));
  r.SetEnabled(false);
  Frames(2);
  // tick0 comes from the start itself and the two frames add tick1 and tick2, so both frames
  // resumed the routine although its component was disabled.
  EXPECT_TRUE(Has(r, "tick2"));
  r.gameObject().SetActive(false);
  r.gameObject().SetActive(true);
  Frames(3);
  // Activating the object again does not revive the routine, which had seven ticks left.
  EXPECT_FALSE(Has(r, "tick3"));
  EXPECT_EQ(engine->routineCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
  Runner& r = MakeRunner();
  RoutineHandle a = r.StartCoroutine(r.WaitGame(0.1));
  r.StartCoroutine(r.WaitReal(0.1));
  r.StopCoroutine(a);
  // A call that runs the engine forward, unlike the Seconds awaited inside Runner. Both waits are
  // 0.1 s, so only the stop can explain a missing "game".
  Seconds(0.5);
  EXPECT_FALSE(Has(r, "game"));
  EXPECT_TRUE(Has(r, "real"));
  r.StartCoroutine(r.Ticks(5));
  r.StopAllCoroutines();
  Frames(3);
  // tick0 was written during the start, so tick1 is the first word that the stop can prevent.
  EXPECT_FALSE(Has(r, "tick1"));
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds) {
  Runner& r = MakeRunner();
  r.StartCoroutine(r.Parent());
  EXPECT_EQ(r.trace, (std::vector<std::string>{"parent-in"}));
  Frames(1);
  // Only the child's word is checked here, which leaves open whether the parent resumes in this
  // frame or the next.
  EXPECT_TRUE(Has(r, "child"));
  Frames(1);
  EXPECT_EQ(r.trace, (std::vector<std::string>{"parent-in", "child", "parent-out"}));
}

TEST_F(RoutineTest, EndOfFrameRunsInTheSameFrame) {
  struct Starter : Runner {
    void Update() override {
      // The routine starts in the middle of the only frame that runs, so "end" in the trace proves
      // that its wait ended in that same frame.
      if (Time::frameCount() == 1) StartCoroutine(AtEnd());
    }
  };
  auto* s = GameObject::Create("S").AddComponent<Starter>();
  Frames(1);
  EXPECT_EQ(s->trace, (std::vector<std::string>{"end"}));
}

TEST_F(RoutineTest, DestroyedOwnerEndsItsRoutinesAndDelayedCalls) {
  Runner& r = MakeRunner();
  int calls = 0;
  r.StartCoroutine(r.Ticks(100));
  r.Invoke([&] { ++calls; }, 0.5f);
  Destroy(&r.gameObject());
  Seconds(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine->routineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsInGameAndRealTime) {
  Runner& r = MakeRunner();
  int game = 0, real = 0, named = 0;
  Time::SetTimeScale(0.f);
  r.Invoke([&] { ++game; }, 0.5f);
  // The last argument switches the delay to real time, so this call comes due even at time scale
  // zero.
  r.Invoke([&] { ++real; }, 0.5f, true);
  r.Invoke(
      "Retry", [&] { ++named; }, 0.25f);
  EXPECT_TRUE(r.IsInvoking("Retry"));
  r.CancelInvoke("Retry");
  EXPECT_FALSE(r.IsInvoking("Retry"));
  Seconds(1);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(0.5f);
  // 1.1 real seconds at half speed add 0.55 game seconds, enough for the 0.5 s call. The cancelled
  // one was due at 0.25, so its zero count shows that the cancel held.
  Seconds(1.1);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(named, 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  Runner& r = MakeRunner();
  r.gameObject().SetActive(false);
  // A refused start gives back a handle that tests false, and the reason goes to the log.
  EXPECT_FALSE(r.StartCoroutine(r.Ticks(1)));
  EXPECT_TRUE(log.Contains("is inactive"));
}

}  // namespace
}  // namespace platform::test
