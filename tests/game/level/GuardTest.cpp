/*
 * Drives two guards, one walking a path and one standing, through sighting, chase, return,
 * catching and death. SetUp places both with the player hidden; a test then calls Play and steers
 * the guards' sight with ShowPlayerTo and HidePlayer. RunUntil steps frames until a guard reports
 * the wanted state. Contacts are either handed straight to the guard's handlers or left to the
 * physics. Tests that loop over cases call Restart and then SetUp, because the guard pointers
 * belong to the game that was running when they were taken.
 */
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/device/Haptics.h"
#include "platform/engine/Trace.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/SpriteRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "tests/game/level/GuardTestSupport.h"

namespace Qorvin::test {
namespace {

using platform::Vector3;

class GuardsTest : public GuardTest {
 protected:
  void SetUp() override {
    corridor = Place("Corridor.json");
    walker = &Guard(corridor, "Walker");
    stander = &Guard(corridor, "Stander");
    // Hidden from the start, so that no guard notices the player before a test wants it to.
    HidePlayer();
  }

  // Frames until the walker's state is the one named (or the limit), collecting every state seen.
  bool RunUntil(PolicemanBehavior& guard, const std::string& state, int limit = 900) {
    // The state is tested before each frame, so a guard already there costs none. The default
    // limit of 900 frames is 15 s at 60 a second.
    for (int i = 0; i < limit; ++i) {
      if (guard.stateName() == state) return true;
      Frames(1);
    }
    // The loop ends with a frame, so the state reached in that last frame still has to be looked
    // at.
    return guard.stateName() == state;
  }
  // Puts the player in sight of the guard: 3 units ahead of it.
  void ShowPlayerTo(const PolicemanBehavior& guard) {
    const platform::Transform& t = guard.transform();
    PutPlayer(Local(t.position() + t.forward() * 3.f));
  }
  // A contact made by hand that carries nothing but the other collider, for calling
  // OnCollisionEnter without a physics step.
  static platform::Collision TouchBy(platform::Collider& collider) {
    platform::Collision contact;
    contact.collider = &collider;
    return contact;
  }
  // As the rock power does: the player's clip shows the pieces that hide it.
  void BecomeRock() {
    player().selfAnimator->SetBool(platform::Animator::StringToHash("Rock"), true);
    Frames(3);
    // A failed ASSERT leaves only this helper; the calling test carries on, with the failure
    // recorded.
    ASSERT_TRUE(player().IsRock());
  }
  platform::Collider& PlayerCollider() { return *player().GetComponent<platform::CapsuleCollider>(); }
  // Counts single presets since the last ClearRecord and leaves constant vibrations out. The
  // record is static, so a test clears it before the action it measures.
  static int Plays(platform::HapticPreset preset) {
    int n = 0;
    for (const auto& p : platform::Haptics::played())
      if (!p.constant && p.preset == preset) ++n;
    return n;
  }

  platform::GameObject* corridor = nullptr;
  PolicemanBehavior* walker = nullptr;
  PolicemanBehavior* stander = nullptr;
};

TEST_F(GuardsTest, SeenOnceThenHiddenChasesLingersReturnsAndResumesFromTheLeavePoint) {
  platform::test::TempDir dir;
  const std::string tracePath = dir.str() + "/trace.jsonl";
  ASSERT_TRUE(platform::Trace::Open(tracePath));
  Play();
  Seconds(1.0);
  ASSERT_EQ(walker->stateName(), "Patrol");
  auto* follower = walker->myPathFollower.get();
  ShowPlayerTo(*walker);
  Frames(3);
  ASSERT_EQ(walker->stateName(), "Chase");
  // Taken during the chase, while the follower is off, as the mark from which the path must be
  // resumed.
  const float stopped = follower->distanceTravelled();
  const Vector3 leave = walker->leavePathPoint();
  const platform::Quaternion leaveRotation = walker->leavePathRotation();
  EXPECT_NE(leave, Vector3(0.f));
  EXPECT_EQ(walker->lineOfSight->GetStatus(), LineOfSight::Status::Alerted);
  EXPECT_FALSE(follower->enabled()) << "a chase leaves the path";
  EXPECT_TRUE(walker->warningFX->isEmitting());

  HidePlayer();
  Frames(2);
  EXPECT_EQ(walker->stateName(), "Linger");
  const double lingerStart = platform::Time::time();
  ASSERT_TRUE(RunUntil(*walker, "Return"));
  // Lingering is timed from the frame where the state was first seen, hence the tolerance of 0.1 s
  // around 2 s.
  EXPECT_NEAR(platform::Time::time() - lingerStart, 2.0, 0.1) << "timerBeforeBack of chase after losing sight";
  EXPECT_EQ(walker->lineOfSight->GetStatus(), LineOfSight::Status::Idle);
  ASSERT_TRUE(RunUntil(*walker, "Patrol"));
  // Snapped to the leave point, then its follower took this frame's step along the path.
  EXPECT_LE(platform::Distance(walker->transform().position(), leave), follower->speed / 60.f + 1e-4f);
  EXPECT_LT(platform::Quat::Angle(walker->transform().rotation(), leaveRotation), 1.f);
  EXPECT_TRUE(follower->enabled());
  EXPECT_FALSE(walker->warningFX->isEmitting());
  EXPECT_EQ(walker->leavePathPoint(), Vector3(0.f)) << "no leave point recorded any more";
  EXPECT_GE(follower->distanceTravelled(), stopped) << "the follower resumes from where it stopped";
  // Two frames of path travel are allowed: the guard may have taken a step before the chase's
  // reading is compared.
  EXPECT_LE(follower->distanceTravelled(), stopped + follower->speed * 2.f / 60.f);
  // Closed before reading, so that the whole trace is in the file.
  platform::Trace::Close();

  const std::string trace = ReadText(tracePath);
  const std::vector<std::string> states = {"Chase", "Linger", "Return", "Patrol"};
  size_t at = 0;
  for (const std::string& s : states) {
    const std::string line = R"("kind":"guard","name":"Walker","state":")" + s + "\"";
    // Each search starts at the previous match, so the states must occur in this order; finding
    // all four somewhere would not be enough.
    at = trace.find(line, at);
    ASSERT_NE(at, std::string::npos) << s << "\n" << trace;
  }
  EXPECT_EQ(trace.find(R"("name":"Stander")"), std::string::npos) << "the other guard never changed";
}

TEST_F(GuardsTest, ASecondSightingOnTheWayBackKeepsTheFirstLeavePoint) {
  Play();
  Seconds(0.5);
  ShowPlayerTo(*walker);
  Frames(2);
  const Vector3 leave = walker->leavePathPoint();
  HidePlayer();
  ASSERT_TRUE(RunUntil(*walker, "Return"));
  // Ten frames of walking back take the guard away from where it turned round, still short of the
  // leave point, so the second sighting happens in the middle of the return.
  Frames(10);
  ShowPlayerTo(*walker);
  Frames(2);
  ASSERT_EQ(walker->stateName(), "Chase");
  EXPECT_EQ(walker->leavePathPoint(), leave);
  HidePlayer();
  // Twice the usual limit, 30 s at 60 frames a second, for a guard that has been drawn off a
  // second time.
  ASSERT_TRUE(RunUntil(*walker, "Patrol", 1800));
  EXPECT_LE(platform::Distance(walker->transform().position(), leave), walker->myPathFollower->speed / 60.f + 1e-4f);
}

TEST_F(GuardsTest, AStandingGuardComesBackToExactlyItsPose) {
  Play();
  Frames(2);
  const Vector3 pose = stander->transform().position();
  const platform::Quaternion facing = stander->transform().rotation();
  ShowPlayerTo(*stander);
  Frames(20);
  const Vector3 leave = stander->leavePathPoint();
  EXPECT_LT(platform::Distance(leave, pose), 1e-3f);
  HidePlayer();
  ASSERT_TRUE(RunUntil(*stander, "Return"));
  // Without this distance the exact pose below would prove nothing, as a guard that never moved
  // would pass too.
  EXPECT_GT(platform::Distance(stander->transform().position(), pose), 0.1f) << "it ran after the player";
  ASSERT_TRUE(RunUntil(*stander, "Patrol"));
  // Exact equality holds here, whereas the walker is allowed one frame's step, because no follower
  // moves a standing guard on after it is put back.
  EXPECT_EQ(stander->transform().position(), leave);
  EXPECT_LT(platform::Quat::Angle(stander->transform().rotation(), facing), 1e-3f);
  // Any speed left over from the run would let it drift out of its pose.
  EXPECT_EQ(stander->GetComponent<platform::Rigidbody>()->velocity(), Vector3(0.f));
}

TEST_F(GuardsTest, WhoIsSeen) {
  struct Case {
    const char* name;
    bool rock;
    const char* tag;
    const char* state;
  };
  // The rock keeps its "Player" tag and is still ignored, so the disguise and the tag are separate
  // conditions, and both must allow a sighting.
  const std::vector<Case> cases = {
      {"the player", false, "Player", "Chase"},
      {"a rock", true, "Player", "Patrol"},
      {"an untagged player", false, "Untagged", "Patrol"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case, so that neither the rock clip nor the tag carries over. SetUp must
    // follow, to point stander at the new guard.
    Restart();
    SetUp();
    Play();
    Frames(2);
    if (c.rock) BecomeRock();
    player().gameObject().SetTag(c.tag);
    ShowPlayerTo(*stander);
    Frames(3);
    EXPECT_EQ(stander->stateName(), c.state);
  }
}

TEST_F(GuardsTest, TurningToRockDuringAChaseMakesItLinger) {
  Play();
  ShowPlayerTo(*stander);
  Frames(3);
  ASSERT_EQ(stander->stateName(), "Chase");
  // The player stays in front of the guard; only the disguise ends the sighting.
  BecomeRock();
  Frames(2);
  EXPECT_EQ(stander->stateName(), "Linger");
}

TEST_F(GuardsTest, TheChaseRunsAtTheMovementsBaseSpeedEvenWhenThePlayerIsARock) {
  // A guard starting while the player cannot move still runs once it sees the player.
  movement().playerSpeed = 0.f;
  Play();
  // Set again after Play, so the speed is zero when the late guard starts, whatever Play did to
  // it.
  movement().playerSpeed = 0.f;
  PolicemanBehavior& late =
      *Place(R"({"template": "Guards/Policeman", "name": "Late"})", {-8, 0, 0})->GetComponent<PolicemanBehavior>();
  Frames(2);
  // Taken from baseSpeed and not from the current playerSpeed, which would give 0 x 0.15 = 0 and a
  // guard that never moves.
  EXPECT_EQ(late.selfSpeed(), movement().baseSpeed);
  EXPECT_FLOAT_EQ(late.selfSpeed() * late.speedDebuff, 1.2f) << "default speeds: 8 x 0.15";
  ShowPlayerTo(late);
  const Vector3 start = late.transform().position();
  Seconds(0.5);
  EXPECT_GT(platform::Distance(late.transform().position(), start), 0.2f);
}

TEST_F(GuardsTest, AStandingGuardHidesItsPathAndNeverTurns) {
  Play();
  const platform::Quaternion pose = stander->transform().rotation();
  const Vector3 where = stander->transform().position();
  Seconds(2.0);
  EXPECT_FALSE(stander->myPathFollower->enabled());
  EXPECT_FALSE(stander->lineRenderer->enabled());
  EXPECT_FALSE(stander->startPoint->enabled());
  EXPECT_FALSE(stander->endPoint->enabled());
  EXPECT_LT(platform::Distance(stander->transform().position(), where), 0.05f);
  EXPECT_LT(platform::Quat::Angle(stander->transform().rotation(), pose), 0.01f);
  // The walker's path is drawn on the floor with its two markers at the ends.
  ASSERT_GT(walker->lineRenderer->positionCount(), 1);
  // The line is lifted 0.1 above the floor, and the end marker is checked with the same lift over
  // the path's last vertex.
  EXPECT_FLOAT_EQ(walker->lineRenderer->GetPosition(0).y, 0.1f);
  EXPECT_NEAR(platform::Distance(walker->endPoint->transform().position(),
                                 walker->path->vertices().back() + Vector3(0, 0.1f, 0)),
              0.f, 1e-4f);
  EXPECT_EQ(walker->path->transform().parent(), &game().map->transform()) << "the path stays while the guard walks";
}

TEST_F(GuardsTest, CatchingThePlayerLosesTheLevel) {
  platform::test::TempDir dir;
  const std::string tracePath = dir.str() + "/trace.jsonl";
  Play();
  Frames(2);
  // Drops earlier vibrations, so that the single heavy impact counted below belongs to this catch.
  platform::Haptics::ClearRecord();
  // The trace is open only around the contact, so a death line found in it must come from that
  // call.
  ASSERT_TRUE(platform::Trace::Open(tracePath));
  stander->OnCollisionEnter(TouchBy(PlayerCollider()));
  platform::Trace::Close();
  EXPECT_EQ(game().state(), Game::States::Lose);
  EXPECT_EQ(CustomEvent(3), 1);
  EXPECT_EQ(Plays(platform::HapticPreset::HeavyImpact), 1);
  EXPECT_NE(ReadText(tracePath).find(R"("kind":"death","cause":"caught")"), std::string::npos);
  // A guard that slides into the player after the level ended counts nothing.
  stander->OnCollisionEnter(TouchBy(PlayerCollider()));
  // The game is already in Lose, so the second contact must not raise the event count from 1 to 2.
  EXPECT_EQ(CustomEvent(3), 1);
}

TEST_F(GuardsTest, AGuardRunningIntoThePlayerCatchesIt) {
  Play();
  Frames(2);
  // Set 1.5 units away along z and left to the physics, so this covers sight, chase and contact,
  // where the test above calls the handler itself.
  PutPlayer(Local(stander->transform().position()) + Vector3(0, 0, 1.5f));
  Seconds(3.0);
  EXPECT_EQ(game().state(), Game::States::Lose);
  EXPECT_EQ(CustomEvent(3), 1);
}

TEST_F(GuardsTest, DeathsAndWhatADeadGuardIgnores) {
  struct Case {
    const char* tag;
    bool electrocuted;
  };
  for (const Case& c : {Case{"Trap", false}, Case{"Laser", true}}) {
    SCOPED_TRACE(c.tag);
    Restart();
    SetUp();
    Play();
    Frames(2);
    platform::Haptics::ClearRecord();
    // The two volumes differ only in tag, and the tag alone decides the death: a trap sets DIE, a
    // laser sets ELECTROCUTED.
    platform::GameObject& volume = engine->CreateObject(std::string(c.tag) + "Volume");
    volume.SetTag(c.tag);
    auto* trigger = volume.AddComponent<platform::BoxCollider>();
    trigger->SetIsTrigger(true);
    // Called directly, so it does not matter where the volume stands.
    walker->OnTriggerEnter(*trigger);
    EXPECT_TRUE(walker->isDead);
    EXPECT_EQ(walker->stateName(), "Dead");
    EXPECT_FALSE(walker->lineOfSight->gameObject().activeSelf());
    EXPECT_FALSE(walker->mainCollider.front()->enabled());
    EXPECT_TRUE(walker->GetComponent<platform::Rigidbody>()->isKinematic());
    EXPECT_FALSE(walker->myPathFollower->enabled());
    EXPECT_EQ(Plays(platform::HapticPreset::LightImpact), 1);
    const auto& children = game().map->gameObject().children();
    // The sparks are looked for among the map's direct children, by name, and may appear only
    // after the laser.
    const bool sparks = std::any_of(children.begin(), children.end(),
                                    [](const auto& o) { return o->name() == "fxElectricity(Clone)"; });
    EXPECT_EQ(sparks, c.electrocuted);
    const int animatorDie = walker->selfAnimator->GetBool(PolicemanBehavior::DIE);
    const int animatorShock = walker->selfAnimator->GetBool(PolicemanBehavior::ELECTROCUTED);
    EXPECT_EQ(animatorDie, !c.electrocuted);
    EXPECT_EQ(animatorShock, c.electrocuted);

    // Dead once: later kills, traps, lasers and catches do nothing.
    walker->KillMe();
    // Whichever way the guard died, this tries the other way as well. After a trap the
    // ELECTROCUTED flag must stay false, and the single light impact must not be repeated.
    walker->Electrocuted();
    walker->OnTriggerEnter(*trigger);
    walker->OnCollisionEnter(TouchBy(PlayerCollider()));
    EXPECT_EQ(Plays(platform::HapticPreset::LightImpact), 1);
    // Touching a dead guard does not lose the level.
    EXPECT_EQ(game().state(), Game::States::Playing);
    EXPECT_EQ(walker->selfAnimator->GetBool(PolicemanBehavior::ELECTROCUTED), c.electrocuted);
    ShowPlayerTo(*walker);
    Frames(3);
    EXPECT_EQ(walker->stateName(), "Dead");
  }
}

TEST_F(GuardsTest, AGuardWalkingOntoAFloorTrapDies) {
  Play();
  Frames(2);
  // Starts away from the guard, so the first check shows that the trap's mere presence kills
  // nobody.
  platform::GameObject* trap = Place(R"({"template": "Level/Trap", "name": "Pit"})", {10, 0, 1.5f});
  ASSERT_NE(trap, nullptr);
  Seconds(0.5);
  EXPECT_FALSE(stander->isDead) << "not touching yet";
  // The trap is moved under the guard, and the physics then has 0.2 s to report the overlap; no
  // handler is called by hand here.
  trap->transform().SetPosition(stander->transform().position());
  Seconds(0.2);
  EXPECT_TRUE(stander->isDead);
}

}  // namespace
}  // namespace Qorvin::test
