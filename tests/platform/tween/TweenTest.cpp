/*
 * Checks tweens by making them through Tweens, letting game time run for a number of frames or
 * seconds, and reading back the target's transform or a value set by a callback. Sixty frames make
 * one second here, so a linear one-second tween is halfway after 30. The running tweens sit in
 * TweenRunner::Current(), and tests that leave unfinished ones holding references to locals clear
 * it with KillAll. The ease curves are checked separately, as plain functions of a fraction from 0
 * to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

// A component target for value tweens.
class Holder : public Component {
 public:
  float value = 0.f;
};

class TweenTest : public EngineTest {
 protected:
  GameObject& Make(const std::string& name = "Target") { return GameObject::Create(name); }
  Holder& MakeHolder() { return *Make("Holder").AddComponent<Holder>(); }
  // Tween is a handle: setting the ease on this copy changes the running tween, so callers may
  // drop the result or chain further settings onto it.
  static Tween Linear(Tween t) { return t.SetEase(Ease::Linear); }
  float X(GameObject& o) const { return o.transform().position().x; }
};

// ---- Eases

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, ValuesAtFixedPoints) {
  // The polynomial eases can be checked by hand: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75. InBounce
  // mirrors OutBounce, so their two values at 0.5 add up to 1.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InSine, 0.5f, 1.f - std::cos(3.14159265f / 4.f)},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.f)},
      {Ease::InOutSine, 0.25f, (1.f - std::cos(3.14159265f / 4.f)) / 2.f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots past its end value
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
  // Walks the enum by number, so only eases declared from Linear to InOutBounce are covered.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.f), 0.f, 1e-6f);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.f), 1.f, 1e-6f);
  }
}

// ---- Running

TEST_F(TweenTest, MovesOneAxisInGameTimeLeavingTheOthersFree) {
  GameObject& o = Make();
  Linear(Tweens::MoveX(o.transform(), 10.f, 1.f));
  Frames(15);
  // x is written back unchanged. A tween that stored the whole start position would put z back to
  // 0 on its next update.
  o.transform().SetPosition({X(o), 0.f, 3.f});  // someone else moves z meanwhile
  Frames(15);
  EXPECT_NEAR(X(o), 5.f, 0.05f);
  EXPECT_FLOAT_EQ(o.transform().position().z, 3.f);
  // One frame more than needed, so rounding in the summed frame times cannot leave the tween just
  // short of its end.
  Frames(31);
  EXPECT_FLOAT_EQ(X(o), 10.f);
  EXPECT_FALSE(Tweens::IsTweening(o));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Holder& h = MakeHolder();
  Tweens::Value(h, 0.f, 1.f, 1.f, [&h](float v) { h.value = v; });
  Frames(30);
  // A linear tween would be at 0.5 here.
  EXPECT_NEAR(h.value, 0.75f, 0.01f);
}

TEST_F(TweenTest, ZeroOrNegativeDurationCompletesAtItsFirstUpdateNeverInsideTheCall) {
  for (float duration : {0.f, -0.6f}) {
    SCOPED_TRACE(duration);
    GameObject& o = Make();
    int completed = 0;
    // OnComplete is attached to the tween that MoveX returns, so completing inside MoveX would
    // come before the callback exists.
    Tweens::MoveX(o.transform(), 1.2f, duration).OnComplete([&] { ++completed; });
    EXPECT_EQ(X(o), 0.f);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(X(o), 1.2f);
    EXPECT_EQ(completed, 1);
    Frames(2);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweenTest, EndlessLoopOfZeroDurationAdvancesOneLoopPerFrame) {
  GameObject& o = Make();
  int completed = 0;
  // Incremental starts each loop where the last one ended, so three frames give 1, 2, 3. Without
  // the limit of one loop per frame, an endless zero-length tween would never leave its update.
  Tween t = Tweens::MoveX(o.transform(), 1.f, 0.f).SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++completed; });
  Frames(3);
  EXPECT_FLOAT_EQ(X(o), 3.f);
  EXPECT_EQ(t.completedLoops(), 3);
  // The end of a loop is not a completion.
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(t.IsActive());
}

struct LoopCase {
  LoopType type;
  int loops;
  double seconds;
  float expected;
  bool completed;
};

TEST_F(TweenTest, LoopTypes) {
  // For example, endless Yoyo at 1.25 s has played forward once and is a quarter of the way back:
  // 1 - 0.25 = 0.75. Endless Incremental at 2.5 s has added two whole loops and half of a third.
  const LoopCase cases[] = {
      {LoopType::Restart, -1, 1.25, 0.25f, false},   {LoopType::Restart, 2, 1.5, 0.5f, false},
      {LoopType::Restart, 2, 2.5, 1.f, true},        {LoopType::Yoyo, -1, 1.25, 0.75f, false},
      {LoopType::Yoyo, 2, 2.5, 0.f, true},  // back at its start after an even number of plays
      {LoopType::Yoyo, 3, 3.5, 1.f, true},           {LoopType::Yoyo, 4, 1.5, 0.5f, false},
      {LoopType::Incremental, -1, 2.5, 2.5f, false}, {LoopType::Incremental, 2, 3.0, 2.f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops << " at " << c.seconds);
    Holder& h = MakeHolder();
    bool done = false;
    Linear(Tweens::Value(h, 0.f, 1.f, 1.f, [&h](float v) { h.value = v; })).SetLoops(c.loops, c.type).OnComplete([&] {
      done = true;
    });
    Seconds(c.seconds);
    // The tolerance is a little more than one frame's step of 1/60.
    EXPECT_NEAR(h.value, c.expected, 0.02f);
    EXPECT_EQ(done, c.completed);
    // Cases with loops left would go on into later passes, and could complete there and write to a
    // `done` that no longer exists.
    TweenRunner::Current().KillAll();
  }
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheReadingOfTheStartValue) {
  GameObject& o = Make();
  int started = 0;
  Tween t = Linear(Tweens::MoveX(o.transform(), 10.f, 1.f)).SetDelay(0.5f).OnStart([&] { ++started; });
  Frames(15);
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(t.hasStarted());
  // Moved during the delay, so the tween runs from 4 to 10 and is at 7 halfway; a start read at
  // creation would give 5.
  o.transform().SetPosition({4.f, 0.f, 0.f});
  // Frame 31 in all, one past the half-second delay.
  Frames(16);
  EXPECT_EQ(started, 1);
  Frames(29);  // half of the tween after the delay
  EXPECT_NEAR(X(o), 7.f, 0.15f);
  Frames(40);
  EXPECT_EQ(started, 1);
  EXPECT_FLOAT_EQ(X(o), 10.f);
}

TEST_F(TweenTest, KillStopsWhereItIsCompleteJumpsToTheEnd) {
  GameObject& killed = Make("Killed");
  GameObject& completed = Make("Completed");
  int killedDone = 0, completedDone = 0;
  Tween k = Linear(Tweens::MoveX(killed.transform(), 10.f, 1.f)).OnComplete([&] { ++killedDone; });
  Linear(Tweens::MoveX(completed.transform(), 10.f, 1.f)).OnComplete([&] { ++completedDone; });
  Frames(30);
  EXPECT_EQ(Tweens::Kill(killed.transform()), 1);
  EXPECT_EQ(Tweens::Complete(completed.transform()), 1);
  EXPECT_FALSE(k.IsActive());
  EXPECT_NEAR(X(killed), 5.f, 0.05f);
  EXPECT_FLOAT_EQ(X(completed), 10.f);
  EXPECT_EQ(completedDone, 1);
  // Long enough for either tween to finish if it were still running, which would move the killed
  // object or count a second completion.
  Frames(60);
  EXPECT_NEAR(X(killed), 5.f, 0.05f);
  EXPECT_EQ(killedDone, 0);
  EXPECT_EQ(completedDone, 1);
}

TEST_F(TweenTest, CompleteLeavesEndlessTweensRunningWhileKillWithCompleteStopsThem) {
  GameObject& o = Make();
  Holder& h = *o.AddComponent<Holder>();
  int finiteDone = 0;
  Tween endless = Linear(Tweens::MoveX(o.transform(), 1.f, 1.f)).SetLoops(-1, LoopType::Yoyo);
  Linear(Tweens::Value(h, 0.f, 2.f, 1.f, [&h](float v) { h.value = v; })).OnComplete([&] { ++finiteDone; });
  Frames(10);
  // Only the finite tween is counted, since an endless one has no end to jump to.
  EXPECT_EQ(Tweens::Complete(o), 1);
  EXPECT_FLOAT_EQ(h.value, 2.f);
  EXPECT_TRUE(endless.IsActive());

  Linear(Tweens::Value(h, 2.f, 3.f, 1.f, [&h](float v) { h.value = v; })).OnComplete([&] { ++finiteDone; });
  Frames(10);
  // Both count here: the finite one jumps to 3 and calls its callback, the endless one just stops.
  EXPECT_EQ(Tweens::Kill(o, true), 2);
  EXPECT_FLOAT_EQ(h.value, 3.f);
  EXPECT_EQ(finiteDone, 2);
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, KillingAnObjectReachesItsComponentsTweensButNotTheOtherWayRound) {
  GameObject& o = Make();
  Holder& h = *o.AddComponent<Holder>();
  Tweens::Value(h, 0.f, 1.f, 1.f, [&h](float v) { h.value = v; });
  Tweens::Scale(o.transform(), 2.f, 1.f);
  EXPECT_EQ(Tweens::Count(h), 1);
  // The object's count takes in the tween on its Holder and the one on its transform.
  EXPECT_EQ(Tweens::Count(o), 2);
  EXPECT_EQ(Tweens::Kill(h), 1);
  EXPECT_EQ(Tweens::Count(o), 1);
  EXPECT_EQ(Tweens::Kill(o), 1);
  EXPECT_EQ(TweenRunner::Current().activeCount(), 0);
}

TEST_F(TweenTest, TweenOfADestroyedTargetIsDroppedSilently) {
  GameObject& o = Make();
  GameObject& other = Make("Other");
  Holder& linkOwner = *other.AddComponent<Holder>();
  int calls = 0;
  Tween onObject = Tweens::MoveX(o.transform(), 10.f, 0.5f).OnComplete([&] { ++calls; });
  // The target of this tween survives; destroying the linked component alone has to end it.
  Tween linked = Tweens::MoveZ(other.transform(), 10.f, 0.5f).SetLink(linkOwner).OnComplete([&] { ++calls; });
  Frames(5);
  Destroy(&o);
  engine->DestroyImmediate(&linkOwner);
  // Twice the tweens' length, so a completion that was going to come would have come.
  Frames(60);
  EXPECT_FALSE(onObject.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Tweens::Kill(other), 0);
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(TweenTest, KeepsRunningOnAnInactiveObject) {
  GameObject& o = Make();
  o.SetActive(false);
  Linear(Tweens::LocalMoveY(o.transform(), 2.f, 1.f));
  Frames(30);
  EXPECT_NEAR(o.transform().localPosition().y, 1.f, 0.05f);
}

TEST_F(TweenTest, StandingGameTimeFreezesTweensDelaysAndZeroLengthCompletions) {
  GameObject& o = Make();
  int done = 0;
  Linear(Tweens::MoveX(o.transform(), 10.f, 1.f));
  // Even a zero-length tween waits for game time to move.
  Tweens::MoveY(o.transform(), 1.f, 0.f).OnComplete([&] { ++done; });
  Time::SetTimeScale(0.f);
  Frames(30);
  EXPECT_EQ(X(o), 0.f);
  EXPECT_EQ(done, 0);
  Time::SetTimeScale(1.f);
  Frames(30);
  // Frozen frames count for nothing: the 30 frames since the restart make up the whole half
  // second.
  EXPECT_NEAR(X(o), 5.f, 0.05f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TweenMadeInACallbackFirstMovesInTheNextFrame) {
  GameObject& o = Make();
  int completions = 0;
  // A chain of zero-length tweens: each completion makes the next, one per frame, never a spin.
  std::function<void()> next = [&] {
    ++completions;
    // The first completion aims at 2, the second at 3, so x equals the number of completions after
    // each frame.
    Tweens::MoveX(o.transform(), static_cast<float>(completions + 1), 0.f).OnComplete(next);
  };
  Tweens::MoveX(o.transform(), 1.f, 0.f).OnComplete(next);
  Frames(3);
  EXPECT_EQ(completions, 3);
  EXPECT_FLOAT_EQ(X(o), 3.f);
  // The last completion left a tween waiting whose callback refers to locals of this test.
  TweenRunner::Current().KillAll();
}

TEST_F(TweenTest, RotationToEulerAnglesTakesTheShorterWayOnEachAxis) {
  GameObject& o = Make();
  o.transform().SetEulerAngles({0.f, 10.f, 0.f});
  // 1087 degrees is three full turns plus 7, so the short way from 10 is -3 and halfway is 8.5.
  Linear(Tweens::Rotate(o.transform(), Vector3{0.f, 10.f + 1077.f, 0.f}, 1.f));  // three degrees back
  Frames(30);
  EXPECT_NEAR(o.transform().eulerAngles().y, 8.5f, 0.1f);
  Frames(31);
  EXPECT_NEAR(o.transform().eulerAngles().y, 7.f, 1e-3f);

  GameObject& needle = Make("Needle");
  needle.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
  // The two ways round are equally long at 180 degrees; the turn has to pass through 0.
  Linear(Tweens::LocalRotate(needle.transform(), Vector3{0.f, 0.f, -90.f}, 1.f));
  Frames(30);
  // Swings through upright, not round the bottom.
  EXPECT_LT(Quat::Angle(needle.transform().localRotation(), Quat::identity), 2.f);
}

TEST_F(TweenTest, AdditiveTurnsOfOneObjectAddUp) {
  GameObject& o = Make();
  Linear(Tweens::RotateBy(o.transform(), 90.f, Vec3::up, 1.f, Space::World));
  // Ends halfway through the first turn, yet its 90 degrees must stay: together they make 180, and
  // forward ends up pointing back.
  Linear(Tweens::RotateBy(o.transform(), 90.f, Vec3::up, 0.5f, Space::World));
  Frames(61);
  EXPECT_NEAR(glm::dot(o.transform().forward(), Vec3::back), 1.f, 1e-4f);

  // About its own axis: a lever tipped forward about its local x after being turned to face +x.
  GameObject& lever = Make("Lever");
  lever.transform().SetEulerAngles({0.f, 90.f, 0.f});
  // The lever already faces +x, so a turn about the world's x axis would leave forward unchanged;
  // only the local axis tips it down.
  Linear(Tweens::RotateBy(lever.transform(), 90.f, Vec3::right, 0.5f, Space::Self));
  Frames(31);
  EXPECT_NEAR(glm::dot(lever.transform().forward(), Vec3::down), 1.f, 1e-4f);
}

TEST_F(TweenTest, JumpHopsOverTheLineAndLandsOnTheTarget) {
  GameObject& one = Make("One");
  GameObject& two = Make("Two");
  Linear(Tweens::Jump(one.transform(), {10.f, 0.f, 0.f}, 2.f, 1, 1.f));
  // Two hops share the second, so each peaks a quarter second in and lands at the half.
  Linear(Tweens::Jump(two.transform(), {10.f, 0.f, 0.f}, 2.f, 2, 1.f));
  Frames(15);
  EXPECT_NEAR(two.transform().position().y, 2.f, 0.05f);  // top of its first hop
  Frames(15);
  EXPECT_NEAR(one.transform().position().x, 5.f, 0.05f);
  EXPECT_NEAR(one.transform().position().y, 2.f, 0.05f);
  EXPECT_NEAR(two.transform().position().y, 0.f, 0.05f);  // between its hops
  Frames(31);
  // Compared exactly: the end is the target itself, with no remainder of the hop.
  EXPECT_EQ(one.transform().position(), (Vector3{10.f, 0.f, 0.f}));
  EXPECT_EQ(two.transform().position(), (Vector3{10.f, 0.f, 0.f}));
}

TEST_F(TweenTest, OneAxisScaleLeavesTheOthers) {
  GameObject& beam = Make();
  Tweens::ScaleY(beam.transform(), 0.f, 0.5f);
  Frames(31);
  EXPECT_EQ(beam.transform().localScale(), (Vector3{1.f, 0.f, 1.f}));
}

TEST_F(TweenTest, CounterRoundsToWholeNumbers) {
  Holder& h = MakeHolder();
  std::vector<int> shown;
  Linear(Tweens::Counter(h, 5, 0, 5.f, [&](int v) {
    // The callback can repeat a number over many frames, so only changes are kept. Rounding holds
    // 5 until the value nears 4.5, where cutting off decimals would drop to 4 almost at once.
    if (shown.empty() || shown.back() != v) shown.push_back(v);
  }));
  Seconds(5.1);
  EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
}

}  // namespace
}  // namespace platform::test
