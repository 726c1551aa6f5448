// Trigger and contact callbacks from a real Bullet world: when they arrive, in what order, to whom, and what
// happens when a collider goes away mid-contact.

#include <gmock/gmock.h>

#include <functional>

#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Moves, removes and reparents colliders in a stepped world and compares the callbacks with an
// exact log. Record makes an object write down what it hears as "listener event other", and Take
// hands over the lines gathered since the last Take and empties the log. Objects without a
// recorder stay silent, so the expected lists name only those that were recorded. A Take whose
// result is unused is there to drop lines, so that the next check sees only what follows it.
class TriggerContactTest : public PhysicsTest {
 protected:
  // A static trigger zone at the origin and a kinematic mover waiting outside it.
  void ZoneAndMover() {
    zone = &Object("Zone");
    // The zone reaches from -1 to 1 on each axis, so the mover at x = 5 is well outside and at the
    // origin wholly inside.
    Box(*zone, Vector3(2.f), true);
    Record(*zone);
    mover = &Object("Mover", {5, 0, 0});
    // The body is what lets the mover meet the zone: two still colliders report nothing to each
    // other, as the still crate further down shows.
    Body(*mover, true);
    Box(*mover, Vector3(0.5f));
    Record(*mover);
  }
  // Both point at the latest pair, and calling ZoneAndMover again overwrites them. They do not
  // keep the objects alive.
  GameObject* zone = nullptr;
  GameObject* mover = nullptr;
};

TEST_F(TriggerContactTest, KinematicBodyMovedByItsTransformEntersStaysAndLeavesAcrossFixedSteps) {
  ZoneAndMover();
  Steps(1);
  EXPECT_THAT(Take(), IsEmpty());

  mover->transform().SetPosition(Vec3::zero);
  EXPECT_THAT(Take(), IsEmpty()) << "nothing is reported before a fixed step ran";
  Steps(1);
  // The order is part of the check: the trigger's side is told first, then the mover.
  EXPECT_THAT(Take(), ElementsAre("Zone TriggerEnter Mover", "Mover TriggerEnter Zone"));
  Steps(2);
  // One stay for each side per step. The step that reported the enter gave no stay of its own.
  EXPECT_THAT(Take(), ElementsAre("Zone TriggerStay Mover", "Mover TriggerStay Zone", "Zone TriggerStay Mover",
                                  "Mover TriggerStay Zone"));

  mover->transform().SetPosition({5, 0, 0});
  Steps(1);
  EXPECT_THAT(Take(), ElementsAre("Zone TriggerExit Mover", "Mover TriggerExit Zone"));
  Steps(1);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TriggerContactTest, LeavingOneTriggerForAnotherInOneStepReportsTheExitFirst) {
  GameObject& a = Object("RoomA", {0, 0, 0});
  Box(a, Vector3(2.f), true);
  GameObject& player = Object("Player", {0, 0, 0});
  Body(player, true);
  Box(player, Vector3(0.5f));
  Record(player);
  GameObject& b = Object("RoomB", {3, 0, 0});
  Box(b, Vector3(2.f), true);
  Steps(1);
  // The rooms have no recorder, so only the player's side shows up in the log.
  EXPECT_THAT(Take(), ElementsAre("Player TriggerEnter RoomA"));

  // RoomA ends at x = 1 and RoomB begins at x = 2, so this one move leaves the first and enters
  // the second within a single step.
  player.transform().SetPosition({3, 0, 0});
  Steps(1);
  // A listener that keeps its current room and clears it on exit would lose the new room if the
  // enter came first.
  EXPECT_THAT(Take(), ElementsAre("Player TriggerExit RoomA", "Player TriggerEnter RoomB"));
}

TEST_F(TriggerContactTest, ColliderGoingAwayMidContactReportsItsExit) {
  struct Case {
    const char* name;
    std::function<void(GameObject& mover)> remove;
    // The mover hears its own exit only while its object is still active. With just the collider
    // gone its recorder still listens; once the object is deactivated or destroyed, only the zone
    // is told.
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"collider disabled",
       [](GameObject& m) { m.GetComponent<BoxCollider>()->SetEnabled(false); },
       {"Zone TriggerExit Mover", "Mover TriggerExit Zone"}},
      {"object deactivated", [](GameObject& m) { m.SetActive(false); }, {"Zone TriggerExit Mover"}},
      {"collider destroyed at once",
       [this](GameObject& m) { engine->DestroyImmediate(m.GetComponent<BoxCollider>()); },
       {"Zone TriggerExit Mover", "Mover TriggerExit Zone"}},
      {"object destroyed at once", [this](GameObject& m) { engine->DestroyImmediate(&m); }, {"Zone TriggerExit Mover"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZoneAndMover();
    mover->transform().SetPosition(Vec3::zero);
    Steps(1);
    Take();
    c.remove(*mover);
    // No step runs between the removal and this check, so the exit has to come from the removal
    // itself.
    EXPECT_EQ(Take(), c.expected);
    // Further steps must not report the same exit again or go on sending stays for a pair that is
    // gone.
    Steps(2);
    EXPECT_THAT(Take(), IsEmpty());
    engine->DestroyImmediate(zone);
    // One case has already destroyed the mover, so it is looked up by name; the member pointer
    // would be dangling there.
    if (GameObject* m = engine->FindRoot("Mover")) engine->DestroyImmediate(m);
    // Destroying the leftovers may write lines of its own, which must not leak into the next case.
    Take();
  }
}

TEST_F(TriggerContactTest, ObjectDestroyedDuringAFrameLeavesAtTheEndOfThatFrame) {
  ZoneAndMover();
  mover->transform().SetPosition(Vec3::zero);
  Steps(1);
  Take();
  platform::Destroy(mover);
  EXPECT_THAT(Take(), IsEmpty()) << "still there until the end of the frame";
  Steps(1);
  // The step of that frame still saw it; the exit came as it was destroyed.
  EXPECT_THAT(Take(), ElementsAre("Zone TriggerStay Mover", "Mover TriggerStay Zone", "Zone TriggerExit Mover"));
  // The exit must also take the pair out of the world's bookkeeping, not just send the callback.
  EXPECT_EQ(PhysicsWorld::Get().touchingPairCount(), 0);
}

TEST_F(TriggerContactTest, TriggerBelowABodyTellsTheBodysObjectToo) {
  GameObject& guard = Object("Guard");
  Body(guard, true);
  Record(guard);
  GameObject& sensor = Object("Sensor");
  sensor.transform().SetParent(&guard.transform());
  // The sensor has no body of its own and takes part through the guard's body above it.
  Box(sensor, Vector3(1.f), true);
  Record(sensor);
  GameObject& crate = Wall("Crate", {0.5f, 0, 0}, Vector3(1.f));
  Record(crate);
  Steps(1);
  // The collider's own object hears first, then the object of its body, then the other side. The
  // crate is told about the sensor, the collider it touched, and not about the guard.
  EXPECT_THAT(Take(),
              ElementsAre("Sensor TriggerEnter Crate", "Guard TriggerEnter Crate", "Crate TriggerEnter Sensor"));
  EXPECT_EQ(sensor.GetComponent<BoxCollider>()->attachedRigidbody(), guard.GetComponent<Rigidbody>());
}

// Whether a collider moves with a body (and so can meet a still trigger) follows its parents and the bodies above it.
TEST_F(TriggerContactTest, ACollidersBodyFollowsNewParentsAndBodiesComingAndGoing) {
  ZoneAndMover();
  GameObject& crate = Object("Crate", {0.5f, 0, 0});
  Box(crate, Vector3(0.5f));
  GameObject& holder = Object("Holder", {0.5f, 0, 0});
  struct Change {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> heard;
  };
  // The changes build on each other, since the crate keeps its parent and place from one entry to
  // the next, so their order can't be altered. The mover itself stays at x = 5, outside the zone;
  // the lines come from the crate, which keeps its world position of 0.5 inside it.
  const std::vector<Change> changes = {
      {"a still crate in a still zone", [] {}, {}},
      {"under the mover, kept in the zone",
       [&] { crate.transform().SetParent(&mover->transform(), true); },
       {"Zone TriggerEnter Crate", "Mover TriggerEnter Zone"}},
      {"the mover's body switched off",
       [&] { mover->GetComponent<Rigidbody>()->SetEnabled(false); },
       {"Zone TriggerExit Crate"}},
      {"under a holder, which gets a body a step later",
       [&] {
         crate.transform().SetParent(&holder.transform(), true);
         // This step lets the crate settle under a holder without a body, so the body then arrives
         // above a collider that is already in the world.
         Steps(1);
         Body(holder, true);
       },
       {"Zone TriggerEnter Crate"}},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.act();
    // Drops what the change itself caused, including the step inside the last one; only the next
    // step is compared.
    Take();
    Steps(1);
    EXPECT_EQ(Take(), c.heard);
  }
}

TEST_F(TriggerContactTest, FallingBodyTouchesTheFloorThenLeavesIt) {
  GameObject& floor = Wall("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Recorder& floorEars = Record(floor);
  GameObject& ball = Object("Ball", {0, 0.6f, 0});
  Rigidbody& rb = Body(ball);
  ball.AddComponent<SphereCollider>()->SetRadius(0.5f);
  Recorder& ballEars = Record(ball);

  // The gap to the floor is 0.1, which takes about seven steps to fall. The limit of 30 ends the
  // loop if no contact ever comes.
  for (int i = 0; i < 30 && ballEars.collisionEnters == 0; ++i) Steps(1);
  ASSERT_EQ(ballEars.collisionEnters, 1);
  const Collision& hit = ballEars.lastCollision;
  EXPECT_EQ(hit.collider.get(), floor.GetComponent<BoxCollider>());
  // The floor has no body, so the ball sees a null one; the floor's own record further down names
  // the ball's body.
  EXPECT_EQ(hit.rigidbody.get(), nullptr);
  EXPECT_EQ(hit.gameObject(), &floor);
  ASSERT_GT(hit.contactCount(), 0);
  EXPECT_GT(hit.GetContact(0).normal.y, 0.9f) << "pushes the ball up";
  ASSERT_EQ(floorEars.collisionEnters, 1);
  EXPECT_EQ(floorEars.lastCollision.rigidbody.get(), &rb);
  // The normal is turned round for the other side, so it points towards whoever receives the
  // collision.
  EXPECT_LT(floorEars.lastCollision.GetContact(0).normal.y, -0.9f);

  Take();
  Steps(3);
  const auto resting = Take();
  // The ball's lines are counted instead of comparing the whole log, because the floor records
  // too.
  EXPECT_EQ(std::count(resting.begin(), resting.end(), "Ball CollisionStay Floor"), 3);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "rests on the floor";

  ball.transform().SetPosition({0, 5, 0});
  Steps(1);
  // Moving a resting ball away by its transform ends the contact at the next step, with one exit
  // for each side.
  EXPECT_THAT(Take(), ElementsAre("Floor CollisionExit Ball", "Ball CollisionExit Floor"));
}

TEST_F(TriggerContactTest, KinematicBodyAgainstAStillColliderHearsNoContact) {
  Wall("Wall", Vec3::zero, Vector3(1.f));
  GameObject& door = Object("Door", {0.5f, 0, 0});
  Body(door, true);
  // The door overlaps the wall from the start. Unlike with a trigger, a kinematic body and a still
  // solid collider give no callbacks at all.
  Box(door);
  Record(door);
  Steps(3);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TriggerContactTest, DynamicBodyPlacedByItsTransformEveryFrameStillHitsAWall) {
  // A charging buffalo: a tween sets its position each frame, the body only provides the contact.
  GameObject& wall = Wall("Wall", {3, 0, 0}, {1, 4, 4});
  Record(wall);
  GameObject& buffalo = Object("Buffalo");
  // The body has to be dynamic, since a kinematic one would hear nothing from a still wall.
  Body(buffalo, false, false);
  buffalo.AddComponent<CapsuleCollider>()->SetDirection(0);
  Recorder& ears = Record(buffalo);
  for (int frame = 0; frame < 60 && ears.collisionEnters == 0; ++frame) {
    // The position advances 0.1 per step, whatever the body did in the step before. Sixty frames
    // would carry it through to 5.9, past the wall, unless the contact ends the loop.
    buffalo.transform().SetPosition({frame * 0.1f, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(ears.collisionEnters, 1);
  EXPECT_EQ(ears.lastCollision.collider.get(), wall.GetComponent<BoxCollider>());
  // The wall's face is at x = 2.5. Stopping below 2 shows that the contact came when the capsule's
  // front arrived, not once its centre was inside.
  EXPECT_LT(buffalo.transform().position().x, 2.f);
}

TEST_F(TriggerContactTest, StoppedGameTimeRunsNoStepsAndReportsNothing) {
  ZoneAndMover();
  mover->transform().SetPosition(Vec3::zero);
  Time::SetTimeScale(0.f);
  // Frames still pass here, but with the time scale at zero they add no game time and so no fixed
  // step.
  Frames(10);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(PhysicsWorld::Get().stepCount(), 0);
  Time::SetTimeScale(1.f);
  Steps(1);
  // The move made while time stood still is not lost; it is reported by the first step that runs.
  EXPECT_THAT(Take(), ElementsAre("Zone TriggerEnter Mover", "Mover TriggerEnter Zone"));
}

// Destroys whatever enters it, at once, from inside the callback.
class Shredder : public Component {
 public:
  // The other object is gone when this call returns, so nothing may use the reference after it.
  void OnTriggerEnter(Collider& other) override { Engine::Current().DestroyImmediate(&other.gameObject()); }
};

TEST_F(TriggerContactTest, CallbackDestroyingTheOtherSideSkipsItsPendingCallbacks) {
  GameObject& shredder = Object("Shredder");
  Box(shredder, Vector3(2.f), true);
  shredder.AddComponent<Shredder>();
  Record(shredder);
  // All three overlap the trigger in the same step, so callbacks for several pairs are still
  // waiting while the first victims are destroyed.
  for (int i = 0; i < 3; ++i) {
    GameObject& victim = Object("Victim" + std::to_string(i), {0, 0, 0});
    Body(victim, true);
    Box(victim, Vector3(0.5f));
    Record(victim);
  }
  Steps(1);
  const auto log = Take();
  // A line begins with its listener, so this counts only what victims heard. Lines in which the
  // shredder names a victim are allowed.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("Victim", 0) == 0; }), 0)
      << "victims are gone before their own callbacks";
  EXPECT_EQ(engine->FindRoot("Victim0"), nullptr);
  // Only the shredder's own trigger is left in the world.
  EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1);
}

}  // namespace
}  // namespace platform::test
