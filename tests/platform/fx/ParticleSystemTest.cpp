// Particle effects from templates: bursts, emission, play and stop with children, self-destruction, and game time.

#include <gmock/gmock.h>

#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/RegisterFxTypes.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

class ParticleSystemTest : public EngineTest {
 protected:
  ParticleSystemTest() { RegisterFxTypes(); }
  GameObject* Spawn(const char* path, const Vector3& at = Vec3::zero) {
    return Instantiate(*Resources::LoadTemplate(path), at, Quat::identity);
  }
};

TEST_F(ParticleSystemTest, BurstEffectPlaysAtOnceAndDestroysItselfOnceEverySystemFinished) {
  GameObject* blood = Spawn("fx/Effects/Blood", {3, 0, 0});
  Ref<GameObject> alive(blood);
  auto* root = blood->GetComponent<ParticleSystem>();
  auto* drops = blood->FindChild("Drops")->GetComponent<ParticleSystem>();
  EXPECT_TRUE(root->isEmitting()) << "plays when it wakes";
  Frames(1);
  EXPECT_EQ(root->particleCount(), 12);
  EXPECT_EQ(root->particles()[0].color, (Color{0.6f, 0, 0, 1}));
  EXPECT_LT(glm::length(root->WorldPosition(root->particles()[0]) - Vector3(3, 0, 0)), 0.5f);
  EXPECT_EQ(drops->particleCount(), 0) << "its burst comes at 0.25 s";
  Seconds(0.3);
  EXPECT_EQ(drops->particleCount(), 4);
  Seconds(0.3);
  EXPECT_FALSE(root->isEmitting());
  EXPECT_EQ(root->particleCount(), 0);
  EXPECT_TRUE(root->isStopped());
  EXPECT_TRUE(alive) << "waits for the drops, which live longer";
  Seconds(1.5);
  EXPECT_FALSE(alive);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildrenAndStoppingLetsParticlesLiveOut) {
  GameObject* alarm = Spawn("fx/Effects/Alarm");
  auto* fx = alarm->GetComponent<ParticleSystem>();
  auto* sparks = alarm->FindChild("Sparks")->GetComponent<ParticleSystem>();
  Frames(5);
  EXPECT_FALSE(fx->isEmitting()) << "not played on waking";
  EXPECT_EQ(fx->particleCount(), 0);
  fx->Play();
  EXPECT_TRUE(fx->isEmitting());
  EXPECT_TRUE(sparks->isEmitting());
  Seconds(1.0);
  EXPECT_NEAR(fx->particleCount(), 10, 1) << "20 a second, half a second each";
  fx->Stop();
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_FALSE(sparks->isEmitting());
  EXPECT_TRUE(fx->isPlaying()) << "its particles live out";
  Seconds(0.6);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 0);

  fx->Play(false);
  EXPECT_TRUE(fx->isEmitting());
  EXPECT_FALSE(sparks->isEmitting());
  Frames(10);
  fx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_TRUE(fx->isStopped());
}

TEST_F(ParticleSystemTest, StoppedGameTimeFreezesTheSimulation) {
  GameObject* alarm = Spawn("fx/Effects/Alarm");
  auto* fx = alarm->GetComponent<ParticleSystem>();
  fx->Play(false);
  Seconds(0.2);
  const int count = fx->particleCount();
  const float age = fx->particles()[0].age;
  Time::SetTimeScale(0.f);
  Seconds(1.0);
  EXPECT_EQ(fx->particleCount(), count);
  EXPECT_EQ(fx->particles()[0].age, age);
  Time::SetTimeScale(1.f);
}

TEST_F(ParticleSystemTest, StartColourAppliesToNewParticlesAndEffectsLeaveTheGamesRandomAlone) {
  Random::InitState(99);
  const float expected[3] = {Random::value(), Random::value(), Random::value()};
  Random::InitState(99);
  GameObject* alarm = Spawn("fx/Effects/Alarm");
  auto* fx = alarm->GetComponent<ParticleSystem>();
  fx->main().startColor = Color::blue();
  fx->Play();
  Seconds(0.5);
  ASSERT_GT(fx->particleCount(), 0);
  EXPECT_EQ(fx->particles().back().color, Color::blue());
  EXPECT_EQ(Random::value(), expected[0]);
  EXPECT_EQ(Random::value(), expected[1]);
  EXPECT_EQ(Random::value(), expected[2]);
}

TEST_F(ParticleSystemTest, DeactivatedEffectsClearAndPlayAgainWhenTheyWake) {
  GameObject* blood = Spawn("fx/Effects/Blood");
  auto* root = blood->GetComponent<ParticleSystem>();
  Frames(2);
  blood->SetActive(false);
  EXPECT_EQ(root->particleCount(), 0);
  EXPECT_TRUE(root->isStopped());
  blood->SetActive(true);
  EXPECT_TRUE(root->isEmitting());
  Frames(1);
  EXPECT_EQ(root->particleCount(), 12);
}

}  // namespace
}  // namespace platform::test
