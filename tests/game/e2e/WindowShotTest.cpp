// The game in a real window (CTest runs this under Xvfb with Mesa's software renderer): Home, then Playing on
// the first floor, each captured from the window. The pictures are kept in <build>/screenshots for a look.

#include <gtest/gtest.h>

#include <map>

#include "app/ScriptedInput.h"
#include "game/flow/Game.h"
#include "game/player/Player.h"
#include "game/powers/SpellBase.h"
#include "game/powers/SpellsManager.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameWindow.h"

namespace {

using Qorvin::Game;

class WindowShotTest : public Qorvin::test::GameWindowTest {
 protected:
  // Takes the next frame from the window and checks what every capture of a working window shows: the window's
  // own size, and a picture rather than one flat colour.
  void Shot(const std::string& name) {
    platform::test::Pixels p;
    ASSERT_TRUE(Capture(name, p)) << name;
    EXPECT_EQ(p.width, frontEnd->width()) << name;
    EXPECT_EQ(p.height, frontEnd->height()) << name;
    std::map<uint32_t, size_t> counts;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
      ++counts[uint32_t(p.rgba[i]) << 16 | uint32_t(p.rgba[i + 1]) << 8 | p.rgba[i + 2]];
    size_t most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    const double share = static_cast<double>(most) / (static_cast<double>(p.width) * p.height);
    EXPECT_LT(share, 0.9) << name << ": one colour covers " << share * 100 << "% of the window";
  }

  // A finger on the window (pixels from the top left), handled by the next frame.
  void Finger(platform::WindowEvent::Kind kind, float x, float y) {
    platform::WindowEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.pointerId = 5;
    frontEnd->Inject(e);
    frontEnd->Frame(1.0 / 60.0);
  }
};

TEST_F(WindowShotTest, HomeThenPlayingOnTheFirstFloor) {
  Seconds(1);
  ASSERT_TRUE(Qorvin::QVBehaviour::GAME);
  ASSERT_EQ(Qorvin::QVBehaviour::GAME->state(), Game::States::Home);
  Shot("Home");

  Tap("MenuHome/bPlay");
  Tap("SelectGhost");
  Tap("MenuSelectPower/bPlay");
  Seconds(0.5);
  ASSERT_EQ(Qorvin::QVBehaviour::GAME->state(), Game::States::Playing);
  Shot("PlayingMap0");
}

// Where a thumb rests on a phone held upright, the floating joystick comes up under it, a drag walks the player and
// letting go stops it.
TEST_F(WindowShotTest, TheJoystickComesUpUnderTheThumb) {
  Seconds(1);
  Tap("MenuHome/bPlay");
  Tap("SelectGhost");
  Tap("MenuSelectPower/bPlay");
  ASSERT_EQ(Qorvin::QVBehaviour::GAME->state(), Game::States::Playing);
  const auto found = qorvin_app::FindByPathEnding("Joystick", false);
  ASSERT_EQ(found.size(), 1u);
  auto* stick = found.front()->GetComponent<platform::Joystick>();
  ASSERT_TRUE(stick && stick->background);
  const float w = static_cast<float>(frontEnd->width()), h = static_cast<float>(frontEnd->height());

  struct Case {
    const char* where;
    float x, y;  // share of the window, from the top left
  };
  for (const Case& c :
       {Case{"lower left", 0.25f, 0.75f}, Case{"lower middle", 0.5f, 0.8f}, Case{"lower right", 0.75f, 0.72f}}) {
    SCOPED_TRACE(c.where);
    const float x = c.x * w, y = c.y * h;
    const platform::Vector3 before = Qorvin::QVBehaviour::PLAYER->transform().position();
    Finger(platform::WindowEvent::Kind::PointerDown, x, y);
    ASSERT_TRUE(stick->isPress());
    const platform::Vector2 centre = stick->background->screenPosition();
    EXPECT_NEAR(centre.x, x, 2.f);
    EXPECT_NEAR(centre.y, h - y, 2.f);
    Finger(platform::WindowEvent::Kind::PointerMove, x, y - 0.05f * h);
    EXPECT_GT(stick->Vertical(), 0.5f) << "a drag up the screen pushes the stick forward";
    Seconds(0.3);
    EXPECT_GT(glm::length(Qorvin::QVBehaviour::PLAYER->transform().position() - before), 0.2f) << "the player walks";
    Finger(platform::WindowEvent::Kind::PointerUp, x, y - 0.05f * h);
    EXPECT_FALSE(stick->isPress());
    EXPECT_EQ(stick->Direction(), platform::Vector2(0.f));
    Seconds(0.3);
  }
}

// The power buttons sit inside the joystick's lower area: a press on one reaches the button and brings no stick up,
// and a press beside the bar still does.
TEST_F(WindowShotTest, APressOnAPowerButtonUsesThePowerNotTheStick) {
  Seconds(1);
  Tap("MenuHome/bPlay");
  Tap("SelectGhost");
  Tap("MenuSelectPower/bPlay");
  ASSERT_EQ(Qorvin::QVBehaviour::GAME->state(), Game::States::Playing);
  auto* stick = qorvin_app::FindByPathEnding("Joystick", false).front()->GetComponent<platform::Joystick>();
  Qorvin::SpellsManager* spells = Qorvin::SpellsManager::Instance.get();
  ASSERT_TRUE(stick && spells);
  ASSERT_EQ(spells->listOfSpellUsed.size(), 1u);
  auto* button = platform::RectTransform::Of(spells->listOfSpellUsed.front()->gameObject());
  ASSERT_TRUE(button);
  const float h = static_cast<float>(frontEnd->height());
  const platform::Vector2 at = button->screenPosition();  // the button's centre, from the bottom left
  ASSERT_GT(at.y, 0.f);
  ASSERT_LT(at.y, 0.5f * h) << "the bar sits in the lower half";

  Finger(platform::WindowEvent::Kind::PointerDown, at.x, h - at.y);
  EXPECT_FALSE(stick->isPress());
  Finger(platform::WindowEvent::Kind::PointerUp, at.x, h - at.y);
  Seconds(0.1);
  EXPECT_EQ(spells->RunningSpell(), spells->listOfSpellUsed.front().get()) << "the tap used the power";

  const float beside = 0.5f * static_cast<float>(frontEnd->width());
  Finger(platform::WindowEvent::Kind::PointerDown, beside, h - at.y);
  EXPECT_TRUE(stick->isPress());
  Finger(platform::WindowEvent::Kind::PointerUp, beside, h - at.y);
}

}  // namespace
