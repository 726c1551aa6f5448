// Pass cards: the hand and the level screen's icons follow pickups and uses, a door opens only for its very
// card, and cards are held by weak reference long after their object is gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/level/DoorPassCard.h"
#include "game/level/PassCard.h"
#include "game/screens/MenuGame.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "tests/game/level/LevelElementsTestSupport.h"

namespace Qorvin::test {
namespace {

class PassCardTest : public LevelElementsTest {
 protected:
  void SetUp() override {
    StartPlaying();
    // The real level screen, which holds the icon list.
    platform::GameObject* canvas = gameObject->FindChild("Canvas");
    platform::GameObject& screen = *Spawn("UI/MenuGame");
    screen.transform().SetParent(&canvas->transform(), false);
    screen.SetActive(true);
    game().menuGame = screen.GetComponent<MenuGame>();
    ASSERT_TRUE(game().menuGame);
  }

  MenuGame& menu() { return *game().menuGame; }

  // A card with its own icon, so icons can be told apart.
  PassCard& Card(const std::string& name, float x) {
    auto& card = Element<PassCard>("Elements/PassCard", {x, 0, 3}, name);
    card.cardIcon = platform::Sprite::Create(nullptr, platform::Rect{}, platform::Vector2(0.5f));
    return card;
  }
  DoorPassCard& CardDoor(PassCard& card, float x) {
    platform::GameObject* source = platform::Resources::LoadTemplate("Elements/CardDoor");
    EXPECT_NE(source, nullptr);
    auto* tpl = source->GetComponent<DoorPassCard>();
    tpl->neededCard = &card;
    platform::GameObject* copy =
        engine->Instantiate(*source, {x, 0, 6}, platform::Quat::identity, &game().map->transform());
    tpl->neededCard = nullptr;
    return *copy->GetComponent<DoorPassCard>();
  }

  // The sprites of the icons still listed (leaving this frame excluded), in order.
  std::vector<const platform::Sprite*> Icons() {
    std::vector<const platform::Sprite*> out;
    if (!menu().cardListUI()) return out;
    for (const auto& child : menu().cardListUI()->children()) {
      if (child->isDestroyPending()) continue;
      auto* image = child->GetComponent<platform::Image>();
      out.push_back(image ? image->sprite().get() : nullptr);
    }
    return out;
  }
};

TEST_F(PassCardTest, ACardOpensOnlyItsOwnDoorAndLeavesTheHand) {
  ASSERT_TRUE(menu().cardListUI()) << "the level screen has no CardListUI";
  PassCard& red = Card("red", 0);
  PassCard& blue = Card("blue", 3);
  blue.color = {0.2f, 0.4f, 1.f, 1.f};
  DoorPassCard& redDoor = CardDoor(red, 0);
  DoorPassCard& blueDoor = CardDoor(blue, 3);
  Frames(1);
  const platform::Sprite* redIcon = red.cardIcon.get();
  platform::Ref<PassCard> redRef(&red);

  Touch(red);
  ASSERT_EQ(player().cardsInHand.size(), 1u);
  EXPECT_EQ(Icons(), std::vector<const platform::Sprite*>{redIcon});
  EXPECT_NEAR(menu().cardListUI()->children().front()->transform().eulerAngles().z, 20.f, 1e-3);
  // Taken once: the card's collider goes, a second touch adds nothing.
  Touch(red);
  EXPECT_EQ(player().cardsInHand.size(), 1u);

  // The card object is gone after its flight; the hand still names it.
  Seconds(0.7);
  EXPECT_FALSE(redRef);
  ASSERT_EQ(player().cardsInHand.size(), 1u);

  Touch(blueDoor);
  EXPECT_FALSE(blueDoor.isOpen);
  EXPECT_EQ(player().cardsInHand.size(), 1u);

  Touch(redDoor);
  EXPECT_TRUE(redDoor.isOpen);
  EXPECT_TRUE(player().cardsInHand.empty());
  EXPECT_TRUE(Icons().empty());
  EXPECT_TRUE(menu().cards().empty());
  EXPECT_FALSE(redDoor.cardSprite()->activeSelf());
  // Used up: walking into it again does not close it.
  Touch(redDoor);
  EXPECT_TRUE(redDoor.isOpen);
}

// Held cards show in the level screen's top band, beside the Mutant balance and no lower than it, never out over
// the floor below the band.
TEST_F(PassCardTest, HeldCardIconsSitInTheTopBandBesideTheBalance) {
  PassCard& red = Card("red", 0);
  PassCard& blue = Card("blue", 3);
  Frames(1);
  Touch(red);
  Touch(blue);
  Frames(1);  // the list lays its icons out
  ASSERT_EQ(Icons().size(), 2u);
  platform::GameObject* balance = menu().gameObject().FindChild("Mutant");
  ASSERT_NE(balance, nullptr);
  const auto band = platform::RectTransform::Of(*balance)->GetWorldCorners();  // bottom-left, ..., bottom-right
  for (const auto& icon : menu().cardListUI()->children()) {
    for (const platform::Vector3& corner : platform::RectTransform::Of(*icon)->GetWorldCorners()) {
      EXPECT_GE(corner.y, band[0].y);
      EXPECT_LE(corner.x, band[0].x);
    }
  }
}

TEST_F(PassCardTest, ATakenCardFliesToWhereThePlayerIsNow) {
  PassCard& card = Card("card", 0);
  Frames(1);
  Touch(card);
  // The player runs on during the flight; the curve's end follows it.
  const platform::Vector3 from = playerObject->transform().position();
  const platform::Vector3 moved = from + platform::Vector3(4, 0, 0);
  platform::Vector3 last{};
  for (int i = 0; i < 28; ++i) {
    playerObject->transform().SetPosition(moved);
    Frames(1);
    if (card.visual()) last = card.visual()->transform().position();
  }
  EXPECT_LT(platform::Distance(last, moved), 1.2f);
  EXPECT_GT(platform::Distance(last, from), 3.f);
  // The visual went under the map for its flight.
  ASSERT_TRUE(card.visual());
  EXPECT_EQ(card.visual()->transform().parent(), &game().map->transform());
}

TEST_F(PassCardTest, TwoCardsOfOneColourAreTwoKeys) {
  PassCard& first = Card("first", 0);
  PassCard& second = Card("second", 3);
  DoorPassCard& door = CardDoor(first, 0);
  Frames(1);
  Touch(second);
  Touch(door);
  EXPECT_FALSE(door.isOpen);
  EXPECT_EQ(player().cardsInHand.size(), 1u);
}

TEST_F(PassCardTest, IconsFollowTheHandThroughRemovals) {
  struct Case {
    const char* name;
    std::vector<int> removeSameFrame;
    std::vector<int> left;
  };
  const std::vector<Case> cases = {
      {"middle card", {1}, {0, 2, 3}},
      {"two in one frame", {1, 3}, {0, 2}},
      {"first and last in one frame", {3, 0}, {1, 2}},
      {"a card not held", {}, {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<platform::Ref<PassCard>> cards;
    std::vector<const platform::Sprite*> sprites;
    for (int i = 0; i < 4; ++i) {
      PassCard& card = Card("card" + std::to_string(i), static_cast<float>(i));
      cards.emplace_back(&card);
      sprites.push_back(card.cardIcon.get());
    }
    Frames(1);
    for (auto& card : cards) Touch(*card);
    ASSERT_EQ(Icons(), sprites);
    // The cards are destroyed before they are used, as in play.
    Seconds(0.7);
    if (c.removeSameFrame.empty()) player().RemoveCardToHand(platform::Ref<PassCard>());
    for (int i : c.removeSameFrame) player().RemoveCardToHand(cards[static_cast<size_t>(i)]);
    std::vector<const platform::Sprite*> expected;
    for (int i : c.left) expected.push_back(sprites[static_cast<size_t>(i)]);
    EXPECT_EQ(Icons(), expected);
    Frames(1);
    EXPECT_EQ(Icons(), expected);
    EXPECT_EQ(menu().cards().size(), c.left.size());
    EXPECT_EQ(player().cardsInHand.size(), c.left.size());
    // Entering Home clears the hand and the icons.
    menu().ClearCards();
    player().cardsInHand.clear();
    Frames(1);
  }
}

TEST_F(PassCardTest, ACardDoorWithOneLeafIsLoggedNotIndexedPast) {
  PassCard& card = Card("card", 0);
  platform::GameObject* source = platform::Resources::LoadTemplate("Elements/CardDoor");
  auto* tpl = source->GetComponent<DoorPassCard>();
  tpl->neededCard = &card;
  auto leaves = tpl->doors;
  tpl->doors.resize(1);
  platform::GameObject* copy = engine->Instantiate(*source, &game().map->transform());
  tpl->doors = leaves;
  tpl->neededCard = nullptr;
  ASSERT_NE(copy, nullptr);
  bool logged = false;
  for (const auto& t : log.texts(platform::LogLevel::Warning)) logged |= t.find("1 leaves") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace Qorvin::test
