// Telekinesis gathers up to its bound of movable props while the player hovers, and throws the ones still
// close 0.7 s after it ends; a thrown prop is dangerous until 1 s after its first contact, collapses a laser
// barrier it touches, and a prop that drifted too far goes back where it started.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/level/DestroyablesLaser.h"
#include "game/level/Movable.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/SpellTelekinesis.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "tests/game/powers/PowerTestSupport.h"

namespace Qorvin::test {
namespace {

using Type = SpellsManager::TypeOfSpell;

constexpr const char* kGround = R"({"name": "Ground", "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]})";

class TelekinesisTest : public PowerTest {
 protected:
  TelekinesisTest() {
    SetUpScene();
    Play();
    Place(kGround, {0.f, -0.5f, 0.f});
    PutPlayer({0.f, 0.f, 0.f});
    Frames(10);
  }

  // Props on a ring around the player.
  std::vector<Movable*> Props(int n, float radius) {
    std::vector<Movable*> out;
    for (int i = 0; i < n; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
      auto* o = Place(R"({"template": "Powers/MovableProp", "name": "Prop"})",
                      {radius * std::cos(a), 0.f, radius * std::sin(a)});
      out.push_back(o->GetComponent<Movable>());
    }
    return out;
  }

  static int Thrown(const std::vector<Movable*>& props) {
    int n = 0;
    for (auto* p : props) n += p->isTelek();
    return n;
  }
};

TEST_F(TelekinesisTest, AdmitsOneMorePropThanItsLevelsBound) {
  struct Case {
    int level;
    int admitted;
  };
  for (const Case c : {Case{1, 5}, Case{4, 9}}) {
    SCOPED_TRACE(c.level);
    auto props = Props(12, 1.5f);
    auto* power = Button<SpellTelekinesis>(Type::Telekinesis, c.level);
    power->ActiveSpell(false);
    Seconds(1.0);
    EXPECT_EQ(static_cast<int>(power->projectable().size()), c.admitted);
    // Full: the search sphere stopped growing.
    const float radius = power->searchRadius();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(power->searchRadius(), radius);
    power->ActiveSpell(false);
    Seconds(1.0);
    for (auto* p : props) platform::Destroy(&p->gameObject());
    Frames(1);
    PutPlayer({0.f, 0.f, 0.f});
  }
}

// Once the list is full the sphere is no longer queried and the last colliders found are walked again each
// step: the props among them destroyed since are passed over.
TEST_F(TelekinesisTest, FoundPropsDestroyedOnceTheListIsFullArePassedOver) {
  auto props = Props(12, 1.5f);
  auto* power = Button<SpellTelekinesis>(Type::Telekinesis, 1);
  power->ActiveSpell(false);
  Seconds(0.5);
  ASSERT_EQ(power->projectable().size(), 5u);
  for (auto* p : props) {
    const bool admitted = std::any_of(power->projectable().begin(), power->projectable().end(),
                                      [p](const platform::Ref<Movable>& held) { return held.get() == p; });
    if (!admitted) platform::Destroy(&p->gameObject());
  }
  Seconds(0.5);
  EXPECT_EQ(power->projectable().size(), 5u);
  for (const auto& held : power->projectable()) EXPECT_TRUE(held);
  power->ActiveSpell(false);
  Seconds(1.0);
  EXPECT_FALSE(power->fxTelekEnd());
}

TEST_F(TelekinesisTest, TheSearchSphereGrowsToItsLimitWhenTooFewPropsAreAround) {
  auto* power = Button<SpellTelekinesis>(Type::Telekinesis, 1);
  power->ActiveSpell(false);
  Seconds(2.0);
  EXPECT_LT(power->searchRadius(), SpellTelekinesis::SEARCH_LIMIT);
  Seconds(1.0);
  EXPECT_GE(power->searchRadius(), SpellTelekinesis::SEARCH_LIMIT);
  EXPECT_LT(power->searchRadius(), SpellTelekinesis::SEARCH_LIMIT + 0.2f);
}

TEST_F(TelekinesisTest, EndedAndStartedAgainInOneFrameItSearchesOnce) {
  auto* power = Button<SpellTelekinesis>(Type::Telekinesis, 1);
  power->ActiveSpell(false);
  Seconds(0.5);
  power->ActiveSpell(false);
  power->ActiveSpell(false);
  Seconds(1.0);
  EXPECT_NEAR(power->searchRadius(), 1.f + SpellTelekinesis::SEARCH_GROWTH * 1.f, 0.5f);
}

TEST_F(TelekinesisTest, HoversSlowlyAndThrowsOnlyThePropsStillCloseAfterTheEnd) {
  auto near = Props(3, 1.5f);
  auto* power = Button<SpellTelekinesis>(Type::Telekinesis, 1);
  movement().playerSpeed = 5.f;
  power->ActiveSpell(false);
  EXPECT_FLOAT_EQ(movement().playerSpeed, 2.f);
  EXPECT_FALSE(body().useGravity());
  EXPECT_TRUE(PlayerBool(SpellTelekinesis::TELEKINESIE));
  ASSERT_TRUE(power->fxTelekEnd());
  Seconds(1.0);
  ASSERT_EQ(power->projectable().size(), 3u);
  // One admitted prop is carried away before the throw.
  Movable* carried = near[0];
  power->ActiveSpell(false);
  EXPECT_FLOAT_EQ(movement().playerSpeed, 5.f);
  EXPECT_TRUE(body().useGravity());
  EXPECT_FALSE(PlayerBool(SpellTelekinesis::TELEKINESIE));
  carried->transform().SetPosition(player().transform().position() + platform::Vector3(10.f, 0.f, 0.f));
  Frames(30);
  EXPECT_EQ(Thrown(near), 0);
  Frames(15);  // 0.75 s after the end
  EXPECT_FALSE(carried->isTelek());
  EXPECT_TRUE(near[1]->isTelek());
  EXPECT_TRUE(near[2]->isTelek());
  EXPECT_FALSE(power->fxTelekEnd());
  Frames(10);
  const platform::Vector3 away = near[1]->transform().position() - player().transform().position();
  EXPECT_GT(glm::length(platform::Vector3(away.x, 0.f, away.z)), 3.5f);  // flung outwards
}

// The rise to the hovering height takes 0.75 s; a power ended before that lets the player drop back at once
// instead of the rise carrying it on up with gravity back on.
TEST_F(TelekinesisTest, EndedDuringTheRiseThePlayerDropsBackAtOnce) {
  auto* power = Button<SpellTelekinesis>(Type::Telekinesis, 1);
  const float ground = player().transform().position().y;
  power->ActiveSpell(false);
  Seconds(0.25);
  const float risen = player().transform().position().y;
  ASSERT_GT(risen, ground + 0.01f);
  ASSERT_LT(risen, ground + 0.19f) << "still on the way up";
  power->ActiveSpell(false);
  Seconds(0.5);
  EXPECT_LT(player().transform().position().y, risen);
}

TEST_F(TelekinesisTest, APropDestroyedWhileHeldIsSkippedAndAStartClearsTheLastThrowsMarks) {
  auto props = Props(3, 1.5f);
  auto* power = Button<SpellTelekinesis>(Type::Telekinesis, 1);
  power->ActiveSpell(false);
  Seconds(0.5);
  ASSERT_EQ(power->projectable().size(), 3u);
  platform::Destroy(&props[0]->gameObject());
  Frames(2);
  power->ActiveSpell(false);
  Seconds(0.8);
  EXPECT_TRUE(props[1]->isTelek());
  EXPECT_TRUE(props[2]->isTelek());
  power->ActiveSpell(false);
  EXPECT_FALSE(props[1]->isTelek());
  EXPECT_FALSE(props[2]->isTelek());
}

TEST_F(TelekinesisTest, TheAttachedEffectGoesWhenThePowerStartsAgainBeforeTheThrowAndWithItsButton) {
  auto* power = Button<SpellTelekinesis>(Type::Telekinesis, 1);
  power->ActiveSpell(false);
  power->ActiveSpell(false);  // ends; the throw is 0.7 s away
  Frames(5);
  power->ActiveSpell(false);  // starts again before it
  Frames(1);
  EXPECT_EQ(CountCopies("fxTelek"), 1);
  Seconds(1.0);  // the earlier end's throw still comes and takes the current copy
  EXPECT_EQ(CountCopies("fxTelek"), 0);
  power->ActiveSpell(false);
  power->ActiveSpell(false);
  Frames(1);
  EXPECT_EQ(CountCopies("fxTelek"), 1);
  platform::Destroy(&power->gameObject());
  Frames(2);
  EXPECT_EQ(CountCopies("fxTelek"), 0);
}

class MovableTest : public PowerTest {
 protected:
  MovableTest() {
    SetUpScene();
    Play();
    prop = Place(R"({"template": "Powers/MovableProp", "name": "Prop"})", {0.f, 5.f, 0.f})->GetComponent<Movable>();
    Frames(1);
  }
  void Touch() { prop->OnCollisionEnter(platform::Collision{}); }
  Movable* prop = nullptr;
};

TEST_F(MovableTest, AThrownPropIsHarmlessOneSecondAfterItsFirstContact) {
  prop->set_isTelek(true);
  Touch();
  Seconds(0.5);
  Touch();  // a later contact does not extend it
  Seconds(0.45);
  EXPECT_TRUE(prop->isTelek());
  Seconds(0.1);
  EXPECT_FALSE(prop->isTelek());
}

TEST_F(MovableTest, AClearLeftFromAnEarlierThrowDoesNotEndANewOne) {
  prop->set_isTelek(true);
  Touch();
  Seconds(0.5);
  prop->set_isTelek(true);  // thrown again before the first throw's clear
  Seconds(0.7);
  EXPECT_TRUE(prop->isTelek());
  Touch();
  Seconds(1.1);
  EXPECT_FALSE(prop->isTelek());
}

TEST_F(MovableTest, TouchingALaserCollapsesTheBarrierAndTheProp) {
  struct Case {
    const char* name;
    bool thrown;
  };
  for (const Case c : {Case{"pushed", false}, Case{"thrown", true}}) {
    SCOPED_TRACE(c.name);
    auto* barrier = Place(R"({"template": "Elements/LaserBarrier", "name": "Barrier"})", {0.f, 0.f, 10.f});
    Frames(1);
    prop->set_isTelek(c.thrown);
    auto* field = barrier->GetComponentInChildren<platform::BoxCollider>();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->gameObject().CompareTag("Laser"));
    prop->OnTriggerEnter(*field);
    EXPECT_TRUE(barrier->GetComponent<DestroyablesLaser>()->collapsed());
    EXPECT_TRUE(prop->gameObject().isDestroyPending());
    EXPECT_EQ(CountCopies("fxsmoke"), 1);
    Frames(1);
    for (auto* o : Copies("fxsmoke")) platform::Destroy(o);
    prop = Place(R"({"template": "Powers/MovableProp", "name": "Prop"})", {0.f, 5.f, 0.f})->GetComponent<Movable>();
    Frames(1);
  }
}

TEST_F(MovableTest, ResetPositionBringsBackWhatDriftedItsDistanceOrMore) {
  struct Case {
    float moved;
    bool back;
  };
  auto& object = engine->CreateObject("Drifter");
  object.transform().SetPosition({1.f, 2.f, 3.f});
  auto* reset = object.AddComponent<ResetPosition>();
  Frames(1);
  for (const Case c : {Case{4.99f, false}, Case{5.f, true}}) {
    SCOPED_TRACE(c.moved);
    const platform::Vector3 to = reset->startPosition + platform::Vector3(0.f, -c.moved, 0.f);
    object.transform().SetPosition(to);
    Frames(1);
    EXPECT_NEAR(glm::distance(object.transform().position(), reset->startPosition), c.back ? 0.f : c.moved, 1e-4f);
    object.transform().SetPosition(reset->startPosition);
  }
}

}  // namespace
}  // namespace Qorvin::test
