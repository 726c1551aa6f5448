// Buffaloes: the level buffalo waits for its own door and runs the player over; the spawned one charges at once
// and never harms the player; both knock guards down and run on, and die on anything else or in a trap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/level/DoorBehaviour.h"
#include "game/level/PolicemanBehavior.h"
#include "game/player/Player.h"
#include "game/powers/BuffaloBehavior.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "tests/game/powers/PowerTestSupport.h"

namespace Qorvin::test {
namespace {

class BuffaloTest : public PowerTest {
 protected:
  BuffaloTest() {
    SetUpScene();
    Play();
    Place(R"({"name": "Ground", "components": [{"type": "BoxCollider", "size": [80, 1, 80]}]})", {0.f, -0.5f, 0.f});
    PutPlayer({0.f, 0.f, -30.f});
    Frames(2);
  }

  BuffaloBehavior* LevelBuffalo(platform::Vector3 at, DoorBehaviour* door = nullptr) {
    auto* o = Place(R"({"template": "Powers/Buffalo", "name": "Herd"})", at);
    auto* b = o->GetComponent<BuffaloBehavior>();
    b->linkedDoor = door;
    return b;
  }
  BuffaloVariableBehavior* Spawned(platform::Vector3 at) {
    return Place(R"({"template": "Powers/BuffaloVariable", "name": "Runner"})", at)
        ->GetComponent<BuffaloVariableBehavior>();
  }
  DoorBehaviour* Door(platform::Vector3 at, const std::string& name) {
    return Place(R"({"template": "Elements/Door", "name": ")" + name + R"("})", at)->GetComponent<DoorBehaviour>();
  }
  PolicemanBehavior* Guard(platform::Vector3 at) {
    return Place(R"({"template": "Guards/Policeman", "name": "Guard", "rotation": [0, 180, 0]})", at)
        ->GetComponent<PolicemanBehavior>();
  }

  // A contact with the collider on an object, as the buffalo's side sees it.
  static platform::Collision Contact(platform::GameObject& other) {
    platform::Collision c;
    c.collider = other.GetComponent<platform::Collider>();
    c.rigidbody = other.GetComponent<platform::Rigidbody>();
    return c;
  }
  platform::GameObject& Obstacle(const std::string& name, const std::string& tag = "Untagged") {
    auto& o = engine->CreateObject(name);
    o.SetTag(tag);
    o.AddComponent<platform::BoxCollider>();
    return o;
  }
};

TEST_F(BuffaloTest, ALevelBuffaloChargesOnceWhenItsOwnDoorToggles) {
  DoorBehaviour* own = Door({10.f, 0.f, 0.f}, "Own");
  DoorBehaviour* other = Door({-10.f, 0.f, 0.f}, "Other");
  BuffaloBehavior* buffalo = LevelBuffalo({0.f, 0.f, 0.f}, own);
  Frames(30);  // settled on the ground
  const platform::Vector3 start = buffalo->transform().position();

  other->OpenDoor();
  Seconds(0.5);
  EXPECT_FALSE(buffalo->isRunning());
  EXPECT_NEAR(glm::distance(buffalo->transform().position(), start), 0.f, 0.01f);

  own->OpenDoor();
  EXPECT_TRUE(buffalo->isRunning());
  Seconds(1.5);
  const float speed = 1.f / buffalo->speedBuffalo;
  const float run = glm::distance(buffalo->transform().position(), start);
  EXPECT_NEAR(run, 1.5f * speed, 0.1f * speed);

  // The door closing and opening again does not stack a second run.
  own->OpenDoor();
  own->OpenDoor();
  const platform::Vector3 before = buffalo->transform().position();
  Seconds(1.0);
  EXPECT_NEAR(glm::distance(buffalo->transform().position(), before), speed, 0.1f * speed);

  // Dead, it stays where it fell whatever the door does.
  buffalo->KillMe();
  own->OpenDoor();
  const platform::Vector3 fell = buffalo->transform().position();
  Seconds(1.0);
  EXPECT_NEAR(glm::distance(buffalo->transform().position(), fell), 0.f, 1e-3f);
  EXPECT_FALSE(buffalo->mainCollider.front()->enabled());
  EXPECT_TRUE(buffalo->stunFX->activeSelf());
}

TEST_F(BuffaloTest, ALevelBuffaloRunsThePlayerOverOnlyAfterItsFirstHalfSecondAndOnlyWhilePlaying) {
  BuffaloBehavior* buffalo = LevelBuffalo({0.f, 0.f, 0.f});
  Frames(1);
  buffalo->OnCollisionEnter(Contact(player().gameObject()));
  EXPECT_EQ(game().state(), Game::States::Playing);
  EXPECT_EQ(CustomEvent(0), 0);

  Seconds(0.55);
  buffalo->OnCollisionEnter(Contact(player().gameObject()));
  EXPECT_EQ(game().state(), Game::States::Lose);
  EXPECT_EQ(CustomEvent(0), 1);  // the run-over is counted
  EXPECT_GE(Haptic("HeavyImpact"), 1);
  EXPECT_FALSE(buffalo->isDead);

  Frames(5);
  platform::Haptics::ClearRecord();
  buffalo->OnCollisionEnter(Contact(player().gameObject()));
  EXPECT_EQ(Haptic("HeavyImpact"), 0);
}

TEST_F(BuffaloTest, ContactRulesOfBothKinds) {
  enum class Hit { Player, UntaggedPlayer, Exempt, Wall };
  struct Case {
    const char* name;
    bool spawned;
    Hit hit;
    bool buffaloDies;
    bool lost;
  };
  const Case cases[] = {
      {"level buffalo, player", false, Hit::Player, false, true},
      {"level buffalo, hidden player", false, Hit::UntaggedPlayer, true, false},
      {"level buffalo, exempt name", false, Hit::Exempt, false, false},
      {"level buffalo, wall", false, Hit::Wall, true, false},
      {"spawned, player", true, Hit::Player, false, false},
      {"spawned, hidden player", true, Hit::UntaggedPlayer, true, false},
      {"spawned, exempt name", true, Hit::Exempt, true, false},
      {"spawned, wall", true, Hit::Wall, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player().ResetPlayer();
    game().SetState(Game::States::Playing);
    if (c.hit == Hit::UntaggedPlayer) player().gameObject().SetTag("Untagged");
    platform::Component* buffalo = c.spawned ? static_cast<platform::Component*>(Spawned({0.f, 0.f, 0.f}))
                                             : static_cast<platform::Component*>(LevelBuffalo({0.f, 0.f, 0.f}));
    Seconds(0.6);
    platform::GameObject& other = c.hit == Hit::Exempt ? Obstacle("DoorLab")
                                  : c.hit == Hit::Wall ? Obstacle("Wall")
                                                       : player().gameObject();
    buffalo->OnCollisionEnter(Contact(other));
    const bool dead = c.spawned ? static_cast<BuffaloVariableBehavior*>(buffalo)->isDead
                                : static_cast<BuffaloBehavior*>(buffalo)->isDead;
    EXPECT_EQ(dead, c.buffaloDies);
    EXPECT_EQ(game().state() == Game::States::Lose, c.lost);
    platform::Destroy(&buffalo->gameObject());
    if (&other != &player().gameObject()) platform::Destroy(&other);
    Frames(1);
  }
}

// Both kinds share their contact and death steps; what differs by kind is where the impact copy lands.
TEST_F(BuffaloTest, BothKindsOutliveAWallInTheirFirstHalfSecondAndLeaveTheirImpactCopyWhereTheirKindDoes) {
  struct Case {
    const char* name;
    bool spawned;
    bool copyUnderMap;
  };
  for (const Case c : {Case{"level buffalo", false, false}, Case{"spawned", true, true}}) {
    SCOPED_TRACE(c.name);
    game().SetState(Game::States::Playing);
    platform::Component* buffalo = c.spawned ? static_cast<platform::Component*>(Spawned({0.f, 0.f, 0.f}))
                                             : static_cast<platform::Component*>(LevelBuffalo({0.f, 0.f, 0.f}));
    auto dead = [&] {
      return c.spawned ? static_cast<BuffaloVariableBehavior*>(buffalo)->isDead
                       : static_cast<BuffaloBehavior*>(buffalo)->isDead;
    };
    platform::GameObject& wall = Obstacle("Wall");
    Frames(1);
    buffalo->OnCollisionEnter(Contact(wall));
    EXPECT_FALSE(dead());
    EXPECT_EQ(CountCopies("fX"), 0);

    Seconds(0.6);
    buffalo->OnCollisionEnter(Contact(wall));
    EXPECT_TRUE(dead());
    const auto copies = Copies("fX");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->transform().parent(), c.copyUnderMap ? &game().map->transform() : nullptr);

    platform::Destroy(copies[0]);
    platform::Destroy(&buffalo->gameObject());
    platform::Destroy(&wall);
    Frames(1);
  }
}

TEST_F(BuffaloTest, ABuffaloKnocksAGuardDownThrowsItAndRunsOn) {
  // Met after the first half second, and within it (a guard close to where the buffaloes are spawned).
  for (const float distance : {6.f, 2.5f}) {
    SCOPED_TRACE(distance);
    PolicemanBehavior* guard = Guard({0.f, 0.f, distance});
    BuffaloVariableBehavior* buffalo = Spawned({0.f, 0.f, 0.f});
    Seconds(2.0);  // runs along +z into the guard
    EXPECT_TRUE(guard->isDead);
    EXPECT_FALSE(buffalo->isDead);
    auto* body = guard->GetComponent<platform::Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_GT(CountCopies("fX"), 0);
    EXPECT_GT(guard->transform().position().z, distance);  // thrown forward
    platform::Destroy(&guard->gameObject());
    platform::Destroy(&buffalo->gameObject());
    Frames(1);
  }
}

// Only the run moves a spawned buffalo: read where the physics steps leave it (before the run's tween sets it
// again), it neither falls toward the floor nor drifts off its line, at any frame rate (a slow frame takes two
// steps, a fast one sometimes none). Two start at one point, as the power spawns them, and push each other at
// first. A body that gathered speed between the run's moves sank a little further each step and drifted sideways,
// and at two steps a frame touched the floor and died on it.
TEST_F(BuffaloTest, SpawnedBuffaloesRunLevelAndStraightWhateverTheFrameRate) {
  struct Runner {
    platform::Ref<BuffaloVariableBehavior> buffalo;
    platform::Vector3 start{0.f}, forward{0.f};
    float lowest = 0.f, widest = 0.f, fastestFall = 0.f;
  };
  for (const double dt : {1.0 / 60.0, 1.0 / 24.0, 1.0 / 90.0}) {
    SCOPED_TRACE(dt);
    std::vector<Runner> runners;
    for (const char* yaw : {"0", "90"}) {
      auto* b = Place(std::string(R"({"template": "Powers/BuffaloVariable", "name": "Runner", "rotation": [0, )") +
                          yaw + ", 0]}",
                      {0.f, 0.f, -20.f})
                    ->GetComponent<BuffaloVariableBehavior>();
      runners.push_back(
          {platform::Ref<BuffaloVariableBehavior>(b), b->transform().position(), b->transform().forward()});
    }
    const auto hook = engine->AddHook(platform::Phase::Input, [&] {
      for (Runner& r : runners) {
        if (!r.buffalo || r.buffalo->isDead) continue;
        const platform::Vector3 moved = r.buffalo->transform().position() - r.start;
        r.lowest = std::min(r.lowest, moved.y);
        r.widest = std::max(r.widest, glm::length(moved - r.forward * glm::dot(moved, r.forward)));
        r.fastestFall = std::min(r.fastestFall, r.buffalo->rb->velocity().y);
      }
    });
    const int frames = static_cast<int>(1.5 / dt);
    Frames(frames, dt);
    engine->RemoveHook(hook);
    for (const Runner& r : runners) {
      ASSERT_TRUE(r.buffalo);
      EXPECT_FALSE(r.buffalo->isDead);
      EXPECT_GT(r.lowest, -1e-3f);
      EXPECT_LT(r.widest, 1e-3f);
      EXPECT_GT(r.fastestFall, -1e-3f);
      const float run = glm::dot(r.buffalo->transform().position() - r.start, r.forward);
      EXPECT_NEAR(run, frames * dt / r.buffalo->speedBuffalo, 0.2f);
      platform::Destroy(&r.buffalo->gameObject());
    }
    Frames(1);
  }
}

// A spawned buffalo that appears touching a wall is spared at first, but is not carried through it: a wall it is
// still inside when its invulnerability ends stops it then, and one it runs into and comes out of the far side of
// before that (a door leaf, a wall it was spawned against) stops it there. A wall it runs away from lets it go.
// The buffalo starts at the origin running along +z, its body reaching 0.9 behind and 1.1 ahead of it.
TEST_F(BuffaloTest, ASpawnedBuffaloDoesNotRunThroughAWallItAppearsIn) {
  struct Case {
    const char* name;
    platform::Vector3 centre, size;
    bool dies;
    float diesBefore;  // seconds after the spawn
    float farthest;    // along z, where it stops at the latest
  };
  const float inv = BuffaloVariableBehavior::INVULNERABLE_TIME;
  const Case cases[] = {
      {"a wall ahead, from point blank", {0.f, 1.5f, 1.4f}, {4.f, 3.f, 2.f}, true, inv + 0.1f, 3.5f},
      {"a door leaf ahead", {0.f, 1.2f, 0.6f}, {2.f, 2.4f, 0.3f}, true, 0.3f, 1.9f},
      {"a long wall it runs inside", {1.3f, 1.5f, 5.f}, {2.f, 3.f, 20.f}, true, inv + 0.1f, 3.8f},
      {"a wall behind it", {0.f, 1.5f, -1.5f}, {4.f, 3.f, 2.f}, false, 0.f, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::GameObject* wall = Place(R"({"name": "Wall", "components": [{"type": "BoxCollider"}]})", c.centre);
    wall->transform().SetLocalScale(c.size);
    Frames(1);
    const platform::Ref<BuffaloVariableBehavior> buffalo(Spawned({0.f, 0.f, 0.f}));
    const float startZ = buffalo->transform().position().z;
    Frames(2);
    EXPECT_FALSE(buffalo->isDead) << "not at once";
    float diedAt = -1.f, stoppedAt = 0.f;
    for (int frame = 3; frame < 90 && diedAt < 0.f; ++frame) {
      Frames(1);
      if (buffalo->isDead) {
        diedAt = frame / 60.f;
        stoppedAt = buffalo->transform().position().z - startZ;
      }
    }
    if (c.dies) {
      EXPECT_GE(diedAt, 0.f) << "ran through";
      EXPECT_LT(diedAt, c.diesBefore);
      EXPECT_LT(stoppedAt, c.farthest);
    } else {
      EXPECT_LT(diedAt, 0.f) << "died " << diedAt << " s after it appeared";
    }
    if (buffalo) platform::Destroy(&buffalo->gameObject());
    platform::Destroy(wall);
    Frames(1);
  }
}

TEST_F(BuffaloTest, AGuardWithoutABodyIsStillKnockedDown) {
  PolicemanBehavior* guard = Guard({0.f, 0.f, 20.f});
  BuffaloBehavior* buffalo = LevelBuffalo({0.f, 0.f, 0.f});
  Seconds(0.6);
  platform::Collision contact;
  contact.collider = guard->GetComponent<platform::Collider>();  // no body on our side of the contact
  buffalo->OnCollisionEnter(contact);
  EXPECT_TRUE(guard->isDead);
  EXPECT_FALSE(buffalo->isDead);
}

TEST_F(BuffaloTest, TrapsKillBuffaloesAndASpawnedOneShrinksAwayAfterItsDeath) {
  auto& trap = Obstacle("Trap", "Trap");
  trap.GetComponent<platform::BoxCollider>()->SetIsTrigger(true);
  BuffaloVariableBehavior* runner = Spawned({0.f, 0.f, 0.f});
  BuffaloBehavior* herd = LevelBuffalo({5.f, 0.f, 0.f});
  Frames(2);
  platform::Haptics::ClearRecord();
  runner->OnTriggerEnter(*trap.GetComponent<platform::Collider>());
  Frames(3);  // haptics closer together than 0.03 s play once
  herd->OnTriggerEnter(*trap.GetComponent<platform::Collider>());
  Frames(3);
  EXPECT_TRUE(runner->isDead);
  EXPECT_TRUE(herd->isDead);
  EXPECT_EQ(Haptic("LightImpact"), 2);
  EXPECT_TRUE(runner->GetComponent<platform::CapsuleCollider>()->isTrigger());
  herd->OnTriggerEnter(*trap.GetComponent<platform::Collider>());  // already dead: only the haptic
  EXPECT_EQ(Haptic("LightImpact"), 3);

  const platform::Ref<platform::GameObject> gone(&runner->gameObject());
  Seconds(0.9);
  EXPECT_TRUE(gone);
  Seconds(0.4);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(herd);  // the level buffalo's body stays
}

TEST_F(BuffaloTest, TwoSpawnedBuffaloesThatMeetBothDie) {
  BuffaloVariableBehavior* a = Spawned({0.f, 0.f, 0.f});
  auto* b =
      Place(R"({"template": "Powers/BuffaloVariable", "name": "Other", "rotation": [0, 180, 0]})", {0.f, 0.f, 20.f})
          ->GetComponent<BuffaloVariableBehavior>();
  // A spawned buffalo shrinks away soon after its death: watch both while they are still there.
  const platform::Ref<BuffaloVariableBehavior> refA(a), refB(b);
  bool aDied = false, bDied = false;
  for (int frame = 0; frame < 180 && !(aDied && bDied); ++frame) {
    Frames(1);
    aDied = aDied || (refA && refA->isDead);
    bDied = bDied || (refB && refB->isDead);
  }
  EXPECT_TRUE(aDied);
  EXPECT_TRUE(bDied);
}

}  // namespace
}  // namespace Qorvin::test
