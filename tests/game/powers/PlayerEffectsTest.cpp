// The player's effects component: where effects appear, the operations the player's clips may call, and the
// BuffaloSpawn hand-over.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/SpellBone.h"
#include "game/powers/SpellBuffaloSpawn.h"
#include "game/powers/SpellLightning.h"
#include "game/powers/SpellSlime.h"
#include "platform/animation/AnimationEvents.h"
#include "tests/game/powers/PowerTestSupport.h"

namespace Qorvin::test {
namespace {

class PlayerEffectsTest : public PowerTest {
 protected:
  PlayerEffectsTest() {
    SetUpScene();
    Play();
    Frames(2);
    player().transform().SetEulerAngles({0.f, 40.f, 0.f});
  }
};

TEST_F(PlayerEffectsTest, TheShippedPlayerCarriesItsEffectsWired) {
  ASSERT_EQ(effects, player().GetComponent<PlayerAnimation>());
  for (const auto* fx :
       {&effects->fxGhost, &effects->fxRock, &effects->fxLightning, &effects->fxBone, &effects->fxChameleon,
        &effects->fxelectricity, &effects->fxsmoke, &effects->fxBuffalo, &effects->fxCop})
    EXPECT_TRUE(*fx);
  // The blasts read their radius from the power templates until a button is placed on the bar.
  EXPECT_TRUE(effects->spellBone);
  EXPECT_TRUE(effects->spellLightning);
  EXPECT_EQ(player().playerAnimation.get(), effects);
  // Both of the player's controllers sit with the effects, so the clips of either reach them.
  for (const platform::Animator* animator : {player().mainAnimator(), player().copAnimator.get()}) {
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(&animator->gameObject(), &effects->gameObject());
  }
  // The flight accessories are the player's own skates.
  ASSERT_EQ(effects->partins().size(), 2u);
  ASSERT_EQ(player().patins.size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(effects->partins()[i].get(), player().patins[i].get());
}

TEST_F(PlayerEffectsTest, EffectsAppearAtThePlayerUnderTheMapUnrotatedOrTurned) {
  struct Case {
    const char* name;
    std::function<void()> play;
    std::vector<const char*> effects;
    bool turned;
  };
  const Case cases[] = {
      {"ghost", [this] { effects->GhostTransformation(); }, {"fxGhost"}, false},
      {"rock", [this] { effects->RockTransformation(); }, {"fxRock"}, true},
      {"lightning", [this] { effects->LightningBlast(); }, {"fxLightning"}, false},
      {"bone", [this] { effects->BoneAOE(); }, {"fxBone"}, true},
      {"chameleon", [this] { effects->ChameleonTransformation(); }, {"fxChameleon"}, true},
      {"cop", [this] { effects->CopTranformation(); }, {"fxCop"}, false},
      {"buffalo", [this] { effects->MakeBuffaloSpawn(); }, {"fxBuffalo"}, false},
      {"electrocution", [this] { effects->Electrocution(); }, {"fxelectricity", "fxsmoke"}, false},
  };
  player().currentSpellLevel = 1;  // one Lightning effect
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.play();
    for (const char* effect : c.effects) {
      SCOPED_TRACE(effect);
      const auto shown = Copies(effect);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0]->parent(), &game().map->gameObject());
      EXPECT_NEAR(glm::distance(shown[0]->transform().position(), player().transform().position()), 0.f, 1e-4f);
      const platform::Quaternion expected =
          c.turned ? player().transform().rotation() * platform::Quat::Euler(90.f, 0.f, 0.f) : platform::Quat::identity;
      EXPECT_NEAR(std::abs(glm::dot(shown[0]->transform().rotation(), expected)), 1.f, 1e-4f);
      platform::Destroy(shown[0]);
    }
    Frames(1);
  }
}

// What each operation does besides its effect: the camera shake, the medium haptic, the skin left on the player.
TEST_F(PlayerEffectsTest, EachOperationShakesBuzzesAndDressesAsItsRowSays) {
  using Skin = Player::Skins;
  struct Row {
    const char* name;
    void (*op)(PlayerAnimation&);
    bool shake;
    bool haptic;
    Skin skin;  // Slime: the operation leaves the skin alone
  };
  const Row rows[] = {
      {"GhostTransformation", [](PlayerAnimation& a) { a.GhostTransformation(); }, true, true, Skin::Ghost},
      {"GhostTransformationEnd", [](PlayerAnimation& a) { a.GhostTransformationEnd(); }, false, false, Skin::Basic},
      {"RockTransformation", [](PlayerAnimation& a) { a.RockTransformation(); }, false, true, Skin::Rock2},
      {"LightningBlast", [](PlayerAnimation& a) { a.LightningBlast(); }, true, true, Skin::Slime},
      {"BoneAOE", [](PlayerAnimation& a) { a.BoneAOE(); }, true, true, Skin::Slime},
      {"ChameleonTransformation", [](PlayerAnimation& a) { a.ChameleonTransformation(); }, false, true,
       Skin::Chameleon2},
      {"ChameleonTransformationEnd", [](PlayerAnimation& a) { a.ChameleonTransformationEnd(); }, false, false,
       Skin::Basic},
      {"SlimeTransho", [](PlayerAnimation& a) { a.SlimeTransho(); }, false, true, Skin::Chameleon2},
      {"MakeBuffaloSpawn", [](PlayerAnimation& a) { a.MakeBuffaloSpawn(); }, false, false, Skin::Slime},
      {"CopTranformation", [](PlayerAnimation& a) { a.CopTranformation(); }, true, true, Skin::Cop},
      {"CopTranformationEnd", [](PlayerAnimation& a) { a.CopTranformationEnd(); }, false, false, Skin::Basic},
      {"Electrocution", [](PlayerAnimation& a) { a.Electrocution(); }, false, false, Skin::Slime},
      {"Fly", [](PlayerAnimation& a) { a.Fly(); }, false, false, Skin::Slime},
  };
  PlayerAnimation::onSpellBuffaloSpawn = nullptr;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Seconds(0.3);  // the last shake is over and no haptic is throttled
    player().SetSkin(Skin::Slime);
    movement().playerSpeed = 5.f;
    platform::Haptics::ClearRecord();
    ASSERT_LE(cam().shakeTimer(), 0.f);
    r.op(*effects);
    EXPECT_EQ(cam().shakeTimer() > 0.f, r.shake);
    EXPECT_EQ(Haptic("MediumImpact"), r.haptic ? 1 : 0);
    EXPECT_EQ(player().GetSkin(), r.skin);
    // Only the rock stops the player.
    EXPECT_EQ(movement().playerSpeed, std::string_view(r.name) == "RockTransformation" ? 0.f : 5.f);
  }
}

TEST_F(PlayerEffectsTest, ClipEventsReachTheirOperations) {
  // Fly: the first call shows the accessories, the next hides them.
  for (bool shown : {true, false}) {
    EXPECT_EQ(platform::AnimationEvents::Send(player().gameObject(), "Fly"), 1);
    for (const auto& part : effects->partins()) EXPECT_EQ(part->activeSelf(), shown);
    EXPECT_EQ(effects->fly, shown);
  }
  // The slime transformation dresses the player in the chameleon skin, not the slime one.
  platform::AnimationEvents::Send(player().gameObject(), "SlimeTransho");
  EXPECT_EQ(player().GetSkin(), Player::Skins::Chameleon2);
  platform::AnimationEvents::Send(player().gameObject(), "GhostTransformationEnd");
  EXPECT_EQ(player().GetSkin(), Player::Skins::Basic);
  platform::AnimationEvents::Send(player().gameObject(), "Electrocution");
  EXPECT_EQ(CountCopies("fxelectricity"), 1);
  EXPECT_EQ(CountCopies("fxsmoke"), 1);
}

// The player's shipped clips: electrocution plays its effects once from a one-shot entry before the shaking loop,
// then collapses, whatever skin shows and whichever controller is in use (the cop skin has one of its own), level
// after level.
TEST_F(PlayerEffectsTest, TheShippedClipsPlayTheElectrocutionOnceInEverySkin) {
  struct Case {
    const char* name;
    std::function<void()> dress;
    bool copController;
  };
  const Case cases[] = {
      {"basic", [] {}, false},
      {"cop", [this] { effects->CopTranformation(); }, true},
      {"mutant on the cop skin's controller",
       [this] {
         effects->CopTranformation();
         player().isMutant = true;
         player().SetSkin(Player::Skins::Basic);
       },
       true},
      {"ghost", [this] { effects->GhostTransformation(); }, false},
      {"rock", [this] { effects->RockTransformation(); }, false},
      {"chameleon", [this] { effects->ChameleonTransformation(); }, false},
  };
  for (const Case& c : cases) {
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(std::string(c.name) + ", level " + std::to_string(round + 1));
      c.dress();
      platform::Animator& clips = *player().selfAnimator;
      EXPECT_EQ(&clips == player().copAnimator.get(), c.copController);
      player().Electrocuted();
      Frames(3);
      EXPECT_TRUE(clips.IsInState("Electrocuted"));
      EXPECT_EQ(CountCopies("fxelectricity"), 1);
      EXPECT_EQ(CountCopies("fxsmoke"), 1);
      Seconds(1.5);
      EXPECT_EQ(CountCopies("fxelectricity"), 0) << "the burst is over and was not played again";
      EXPECT_TRUE(clips.IsInState("Die")) << "the shaking ends in a fall";
      // Back on its feet, the next electrocution plays its effects again.
      player().ResetPlayer();
      Frames(2);
      EXPECT_TRUE(clips.IsInState("Idle"));
    }
  }
}

// The Slime power's clip dresses the player and undresses it at the end.
TEST_F(PlayerEffectsTest, TheShippedSlimeClipDressesThePlayerAndUndressesIt) {
  platform::Animator& clips = *player().selfAnimator;
  SpellSlime* slime = Button<SpellSlime>(SpellsManager::TypeOfSpell::Slime);
  ASSERT_NE(slime, nullptr);
  platform::Haptics::ClearRecord();
  slime->ActiveSpell(false);
  Frames(2);
  EXPECT_TRUE(clips.IsInState("Slime"));
  EXPECT_EQ(player().GetSkin(), Player::Skins::Chameleon2);
  EXPECT_GE(Haptic("MediumImpact"), 1);
  slime->ActiveSpell(false);  // a second tap ends it while aiming
  Frames(2);
  EXPECT_TRUE(clips.IsInState("Idle"));
  EXPECT_EQ(player().GetSkin(), Player::Skins::Basic);
}

TEST_F(PlayerEffectsTest, BuffaloSpawnCallsTheLastRegisteredPowerOnlyWhileItLives) {
  int calls = 0;
  PlayerAnimation::onSpellBuffaloSpawn = [&calls] { ++calls; };
  effects->MakeBuffaloSpawn();
  EXPECT_EQ(calls, 1);
  PlayerAnimation::onSpellBuffaloSpawn = nullptr;
  effects->MakeBuffaloSpawn();  // nothing registered: only the effect
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(CountCopies("fxBuffalo"), 2);

  // A power that registered and has gone since (its bar was rebuilt) spawns nothing.
  auto* power = Button<::SpellBuffaloSpawn>(SpellsManager::TypeOfSpell::BuffaloSpawn, 1);
  power->ActiveSpell(false);
  ASSERT_EQ(CountCopies("BuffaloVariable"), 2);
  platform::Destroy(&power->gameObject());
  Frames(1);
  ASSERT_TRUE(PlayerAnimation::onSpellBuffaloSpawn);
  effects->MakeBuffaloSpawn();
  EXPECT_EQ(CountCopies("BuffaloVariable"), 2);
  EXPECT_EQ(CountCopies("fxBuffalo"), 4);  // the power's start and this call each show one
}

}  // namespace
}  // namespace Qorvin::test
