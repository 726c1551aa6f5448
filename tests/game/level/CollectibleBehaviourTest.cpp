// Collectibles and hints: each goes away once the player reaches it, and only the player counts.

#include <gtest/gtest.h>

#include "game/level/CollectibleBehaviour.h"
#include "game/level/EndIndicator.h"
#include "game/level/IndicatorDisappear.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/level/LevelElementsTestSupport.h"

namespace Qorvin::test {
namespace {

// Touches pickups and hints in a running level and follows each one until its object is gone.
// Objects that destroy themselves are watched through Ref handles, which turn false on
// destruction, while the plain references must not be used after that.
class CollectibleBehaviourTest : public LevelElementsTest {
 protected:
  void SetUp() override { StartPlaying(); }
};

TEST_F(CollectibleBehaviourTest, ACollectiblePopsRisesAndGoesOnce) {
  auto& c = Element<CollectibleBehaviour>("Elements/Collectible", {0, 0, 3});
  platform::Ref<platform::GameObject> object(&c.gameObject());
  Frames(1);
  playerObject->SetTag("Untagged");
  Touch(c);
  EXPECT_FALSE(c.hasBeenTaken);
  playerObject->SetTag("Player");
  Touch(c);
  EXPECT_TRUE(c.hasBeenTaken);
  EXPECT_TRUE(c.fx->activeSelf());
  // The stages follow one another: risen to height 2 after about 1 second, shrunk to nothing after
  // about 2 but still existing, and destroyed by about 3.
  Seconds(1.05);
  EXPECT_NEAR(object->transform().position().y, 2.f, 1e-3);
  Seconds(1.0);
  EXPECT_NEAR(object->transform().localScale().x, 0.f, 1e-3);
  ASSERT_TRUE(object);
  Seconds(1.1);
  EXPECT_FALSE(object);
}

TEST_F(CollectibleBehaviourTest, HintsGoWhenThePlayerArrives) {
  auto& arrow = Element<EndIndicator>("Elements/EndIndicator", {0, 0, 3});
  auto& hint = Element<IndicatorDisappear>("Elements/IndicatorDisappear", {0, 0, 6});
  auto& bare = Element<IndicatorDisappear>("Elements/IndicatorDisappear", {0, 0, 9});
  // Leaves this hint without its emoji, to show that it still goes away when there is none to
  // switch on.
  platform::Destroy(bare.feedbackEmoji.get());
  Frames(1);
  // Taken before the touch, because arrow is destroyed along with its object and its fields cannot
  // be read afterwards.
  platform::Ref<platform::GameObject> helpArrow = arrow.helpArrow;
  platform::Ref<platform::GameObject> indicatorObject(&arrow.gameObject());
  platform::Ref<platform::GameObject> bareHint = bare.indicator;
  EXPECT_FALSE(hint.feedbackEmoji->activeSelf());

  // A guard passing by is not the player.
  platform::GameObject& guard = engine->CreateObject("Guard");
  // The guard carries the Player tag on purpose: the tag alone must not be enough to remove the
  // arrow.
  guard.SetTag("Player");
  auto* guardBody = guard.AddComponent<platform::BoxCollider>();
  arrow.OnTriggerEnter(*guardBody);
  Frames(1);
  ASSERT_TRUE(helpArrow);

  Touch(arrow);
  Touch(hint);
  Touch(bare);
  Frames(1);
  EXPECT_FALSE(helpArrow);
  EXPECT_FALSE(indicatorObject);
  EXPECT_FALSE(hint.indicator);
  EXPECT_TRUE(hint.feedbackEmoji->activeSelf());
  EXPECT_FALSE(bareHint);
}

}  // namespace
}  // namespace Qorvin::test
