// Form powers change the player for their duration and give it back: layers, tags, skins, controllers, body,
// speed, height and effects; the Random power runs any power on its template and gives the player back after.

#include <gtest/gtest.h>

#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/SpellBuffaloSpawn.h"
#include "game/powers/SpellChameleon.h"
#include "game/powers/SpellCop.h"
#include "game/powers/SpellFly.h"
#include "game/powers/SpellGhost.h"
#include "game/powers/SpellRandom.h"
#include "game/powers/SpellRock.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Layers.h"
#include "tests/game/powers/PowerTestSupport.h"

namespace Qorvin::test {
namespace {

using Type = SpellsManager::TypeOfSpell;
using platform::RigidbodyConstraints;

class FormPowersTest : public PowerTest {
 protected:
  FormPowersTest() {
    SetUpScene();
    Play();
    Frames(30);  // the player stands on the floor
    platform::Haptics::ClearRecord();
  }
  float Height() { return player().transform().position().y; }
};

TEST_F(FormPowersTest, GhostFloatsOnTheGhostLayerAndFallsBackWhenItEnds) {
  auto* ghost = Button<SpellGhost>(Type::Ghost, 1);
  const float floor = Height();
  ghost->ActiveSpell(false);

  EXPECT_EQ(player().gameObject().layer(), platform::Layers::NameToLayer("Ghost"));
  EXPECT_FALSE(body().useGravity());
  EXPECT_EQ(body().constraints(), RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
  EXPECT_EQ(player().GetSkin(), Player::Skins::Ghost);
  EXPECT_TRUE(PlayerBool(SpellGhost::GHOST));
  EXPECT_EQ(CountCopies("fxGhostEnd"), 1);
  EXPECT_EQ(CountCopies("fxGhost"), 1);
  EXPECT_EQ(Haptic("MediumImpact"), 1);
  EXPECT_GT(cam().shakeTimer(), 0.f);
  Seconds(1.0);
  EXPECT_NEAR(Height(), SpellGhost::HEIGHT, 1e-3f);

  Seconds(3.2);  // level 1 lasts 4 s
  EXPECT_FALSE(ghost->isActivated);
  EXPECT_EQ(player().gameObject().layer(), 0);
  EXPECT_TRUE(body().useGravity());
  EXPECT_EQ(body().constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_FALSE(PlayerBool(SpellGhost::GHOST));
  Seconds(1.5);
  EXPECT_NEAR(Height(), floor, 0.05f);
}

TEST_F(FormPowersTest, FloatingPowersEndedDuringTheirRiseDoNotKeepRising) {
  struct Case {
    const char* name;
    Type type;
  };
  for (const Case c : {Case{"ghost", Type::Ghost}, Case{"fly", Type::Fly}}) {
    SCOPED_TRACE(c.name);
    SpellBase* power = c.type == Type::Ghost ? static_cast<SpellBase*>(Button<SpellGhost>(c.type))
                                             : static_cast<SpellBase*>(Button<SpellFly>(c.type));
    const float floor = Height();
    power->ActiveSpell(false);
    Frames(12);                 // a fifth of a second into the rise
    power->ActiveSpell(false);  // the second tap ends it
    ASSERT_FALSE(power->isActivated);
    const float atEnd = Height();
    EXPECT_GT(atEnd, floor);
    float highest = atEnd;
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      highest = std::max(highest, Height());
    }
    EXPECT_LE(highest, atEnd + 1e-3f);
    EXPECT_NEAR(Height(), floor, 0.05f);
  }
}

TEST_F(FormPowersTest, RockHoldsThePlayerStillAndItsEndEffectFollowsWhereThePlayerIsThen) {
  auto* rock = Button<SpellRock>(Type::Rock, 2);  // 4.5 s
  rock->ActiveSpell(false);
  EXPECT_TRUE(body().isKinematic());
  EXPECT_EQ(movement().playerSpeed, 0.f);
  EXPECT_EQ(player().GetSkin(), Player::Skins::Rock2);
  EXPECT_TRUE(PlayerBool(SpellRock::ROCK));
  EXPECT_EQ(CountCopies("fxRock"), 2);  // the power's and the effects component's
  Frames(3);
  EXPECT_TRUE(player().IsRock());  // the rock clip shows the pieces, which hide the player from the guards

  rock->ActiveSpell(false);
  EXPECT_FALSE(body().isKinematic());
  EXPECT_FALSE(player().IsRock());
  EXPECT_FALSE(PlayerBool(SpellRock::ROCK));
  EXPECT_EQ(movement().playerSpeed, movement().baseSpeed);
  EXPECT_EQ(player().GetSkin(), Player::Skins::Basic);
  EXPECT_EQ(CountCopies("fxRockEnd"), 0);
  const platform::Vector3 moved = player().transform().position() + platform::Vector3(1.5f, 0.f, 0.f);
  player().transform().SetPosition(moved);
  Frames(10);
  EXPECT_FALSE(player().IsRock());  // the clip that follows does not bring the pieces back
  EXPECT_EQ(CountCopies("fxRockEnd"), 0);
  Frames(8);  // 0.3 s after the end
  const auto ends = Copies("fxRockEnd");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0]->transform().position().x, player().transform().position().x, 0.05f);

  // Ended on the very frame the clip shows the pieces: they are gone again on the way back.
  rock->ActiveSpell(false);
  Frames(1);
  rock->ActiveSpell(false);
  Frames(3);
  EXPECT_FALSE(player().IsRock());
}

TEST_F(FormPowersTest, ChameleonAndCopHideThePlayersTagUntilTheyEnd) {
  for (Type type : {Type::Chameleon, Type::Cop}) {
    SCOPED_TRACE(TypeOfSpellName(type));
    SpellBase* power = type == Type::Cop ? static_cast<SpellBase*>(Button<SpellCop>(type))
                                         : static_cast<SpellBase*>(Button<SpellChameleon>(type));
    // Both set their bool on the default controller, the one in use when they start.
    const int flag = type == Type::Cop ? SpellCop::COP : SpellChameleon::CHAMELEON;
    movement().playerSpeed = 3.f;
    power->ActiveSpell(false);
    EXPECT_EQ(player().gameObject().tag(), "Untagged");
    EXPECT_EQ(player().GetSkin(), type == Type::Cop ? Player::Skins::Cop : Player::Skins::Chameleon2);
    EXPECT_TRUE(player().mainAnimator()->GetBool(flag));
    Seconds(power->timerEffect + 0.1);
    EXPECT_FALSE(power->isActivated);
    EXPECT_EQ(player().gameObject().tag(), "Player");
    EXPECT_EQ(movement().playerSpeed, movement().baseSpeed);
    EXPECT_EQ(SpellsManager::Instance->currentSpellUse.get(), nullptr);
    EXPECT_EQ(CountCopies(type == Type::Cop ? "fxCopEnd" : "fxChameleonEnd"), 1);
    EXPECT_FALSE(player().mainAnimator()->GetBool(flag));
  }
}

// Ghost and Chameleon leave the skin to the player's clips: the clip that follows the form's end dresses the
// player back, whether the countdown or a second tap ended it.
TEST_F(FormPowersTest, GhostAndChameleonSkinsGoBackWhenTheirClipsEnd) {
  struct Case {
    Type type;
    Player::Skins skin;
    bool early;
  };
  for (const Case c : {Case{Type::Ghost, Player::Skins::Ghost, false}, Case{Type::Ghost, Player::Skins::Ghost, true},
                       Case{Type::Chameleon, Player::Skins::Chameleon2, false},
                       Case{Type::Chameleon, Player::Skins::Chameleon2, true}}) {
    SCOPED_TRACE(std::string(TypeOfSpellName(c.type)) + (c.early ? " tapped off" : " run out"));
    SpellBase* power = c.type == Type::Ghost ? static_cast<SpellBase*>(Button<SpellGhost>(c.type))
                                             : static_cast<SpellBase*>(Button<SpellChameleon>(c.type));
    power->ActiveSpell(false);
    Seconds(1.0);
    EXPECT_EQ(player().GetSkin(), c.skin);  // held while the form lasts
    if (c.early)
      power->ActiveSpell(false);
    else
      Seconds(power->timerEffect - 1.0 + 0.05);
    ASSERT_FALSE(power->isActivated);
    Frames(3);
    EXPECT_EQ(player().GetSkin(), Player::Skins::Basic);
    Seconds(1.5);
  }
}

TEST_F(FormPowersTest, CopEndsOnTheDefaultControllerWithItsBoolCleared) {
  auto* cop = Button<SpellCop>(Type::Cop);
  cop->ActiveSpell(false);
  ASSERT_TRUE(player().copAnimator);
  EXPECT_EQ(player().selfAnimator.get(), player().copAnimator.get());
  EXPECT_TRUE(player().mainAnimator()->GetBool(SpellCop::COP));  // set before the cop skin took over

  cop->ActiveSpell(false);
  EXPECT_EQ(player().selfAnimator.get(), player().mainAnimator());
  EXPECT_FALSE(player().mainAnimator()->GetBool(SpellCop::COP));
  EXPECT_EQ(player().GetSkin(), Player::Skins::Basic);
}

TEST_F(FormPowersTest, FlyHoversFasterAndGivesBackTheSpeedItStartedFrom) {
  auto* fly = Button<SpellFly>(Type::Fly);
  movement().playerSpeed = 5.f;
  fly->ActiveSpell(false);
  EXPECT_FLOAT_EQ(movement().playerSpeed, 5.f * 1.4f);
  const auto shown = Copies("fxFly");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(std::abs(glm::dot(shown[0]->transform().rotation(),
                                player().transform().rotation() * platform::Quat::Euler(90.f, 0.f, 0.f))),
              1.f, 1e-4f);  // turned
  for (const auto& patin : player().patins) EXPECT_TRUE(patin->activeSelf());
  EXPECT_FALSE(body().useGravity());
  Seconds(1.0);
  EXPECT_NEAR(Height(), SpellFly::HEIGHT, 1e-3f);
  movement().playerSpeed = 2.f;  // whatever happens in between
  Seconds(3.2);
  EXPECT_FALSE(fly->isActivated);
  EXPECT_FLOAT_EQ(movement().playerSpeed, 5.f);
  for (const auto& patin : player().patins) EXPECT_FALSE(patin->activeSelf());
  EXPECT_TRUE(body().useGravity());
  EXPECT_EQ(body().constraints(), RigidbodyConstraints::FreezeRotation);
}

// The Random power runs the drawn template itself: the player changes as the template's power says.
TEST_F(FormPowersTest, RandomRunsTheDrawnPowerOnThePlayer) {
  struct Case {
    Type type;
    const char* path;
    std::function<bool()> changed;
  };
  const Case cases[] = {
      {Type::Ghost, "Spells/SpellGhost",
       [this] { return player().gameObject().layer() == platform::Layers::NameToLayer("Ghost"); }},
      {Type::Rock, "Spells/SpellRock", [this] { return body().isKinematic(); }},
      {Type::Chameleon, "Spells/SpellChameleon", [this] { return player().gameObject().CompareTag("Untagged"); }},
      {Type::Cop, "Spells/SpellCop", [this] { return player().GetSkin() == Player::Skins::Cop; }},
      {Type::Fly, "Spells/SpellFly", [this] { return movement().playerSpeed > 8.f; }},
      {Type::BuffaloSpawn, "Spells/SpellBuffaloSpawn", [this] { return CountCopies("BuffaloVariable") == 2; }},
      {Type::Bone, "Spells/SpellBone", [this] { return CountCopies("fxBone") >= 1; }},
      {Type::Lighting, "Spells/SpellLightning", [this] { return CountCopies("fxLightning") >= 1; }},
      {Type::Slime, "Spells/SpellSlime",
       [this] { return !movement().canMove && player().gameObject().CompareTag("Untagged"); }},
      {Type::Telekinesis, "Spells/SpellTelekinesis",
       [this] { return !body().useGravity() && CountCopies("fxTelek") == 1; }},
  };
  auto* random = Button<SpellRandom>(Type::Random);
  for (const Case& c : cases) {
    SCOPED_TRACE(TypeOfSpellName(c.type));
    player().ResetPlayer();
    auto* drawn = Template(c.path)->GetComponent<SpellBase>();
    // Only the first entry can be drawn: the last two never are.
    SpellsManager::Instance->listOfAllSpell = {drawn, drawn, drawn};
    random->ActiveSpell(false);
    ASSERT_EQ(random->spell.get(), drawn);
    EXPECT_TRUE(c.changed());
    random->ActiveSpell(false);
    EXPECT_FALSE(drawn->isActivated);
    Frames(90);
    // Given back whole, also by the powers whose routines and delayed throw run on the template.
    EXPECT_TRUE(movement().canMove);
    EXPECT_TRUE(player().gameObject().CompareTag("Player"));
    EXPECT_EQ(player().gameObject().layer(), 0);
    EXPECT_TRUE(body().useGravity());
    EXPECT_FALSE(body().isKinematic());
    EXPECT_EQ(cam().camSlime->priority, 9);
    EXPECT_EQ(CountCopies("fxTelek"), 0);
  }
}

}  // namespace
}  // namespace Qorvin::test
