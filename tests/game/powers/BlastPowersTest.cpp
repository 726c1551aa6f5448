// Bone and Lightning strike what stands in their sphere around the player: guards die or are electrocuted,
// level buffaloes die, spawned buffaloes and everything outside are left alone. The radius is read from the
// component the player's effects name, at the moment of the blast.

#include <gtest/gtest.h>

#include "game/level/PolicemanBehavior.h"
#include "game/player/Player.h"
#include "game/powers/BuffaloBehavior.h"
#include "game/powers/SpellBone.h"
#include "game/powers/SpellLightning.h"
#include "platform/engine/Log.h"
#include "tests/game/powers/PowerTestSupport.h"

namespace Qorvin::test {
namespace {

using Type = SpellsManager::TypeOfSpell;

class BlastPowersTest : public PowerTest {
 protected:
  BlastPowersTest() {
    SetUpScene();
    Play();
    SpotTargets();
    Frames(2);
    PutPlayer({0.f, 0.f, 0.f});
  }

  // Around the player at the origin: a guard inside the level-1 radius of 4 and one outside it, a level buffalo
  // and a spawned one inside it. Guards face away from the player so no cone starts a chase.
  void SpotTargets() {
    near = Spot("Near", "Guards/Policeman", {3.f, 0.f, 0.f});
    far = Spot("Far", "Guards/Policeman", {6.f, 0.f, 0.f});
    herd = Spot("Herd", "Powers/Buffalo", {0.f, 0.f, 3.f});
    runner = Spot("Runner", "Powers/BuffaloVariable", {0.f, 0.f, -3.f});
    PutPlayer({0.f, 0.f, 0.f});
  }
  platform::GameObject* Spot(const std::string& name, const std::string& path, platform::Vector3 at) {
    return Place(R"({"template": ")" + path + R"(", "name": ")" + name + R"(", "rotation": [0, 90, 0]})", at);
  }
  PolicemanBehavior& Guard(platform::GameObject* o) { return *o->GetComponent<PolicemanBehavior>(); }

  platform::GameObject* near = nullptr;
  platform::GameObject* far = nullptr;
  platform::GameObject* herd = nullptr;
  platform::GameObject* runner = nullptr;
};

TEST_F(BlastPowersTest, EachBlastStrikesInsideItsRadiusOnly) {
  struct Case {
    Type type;
    bool electrocuted;
    int blood;
  };
  for (const Case c : {Case{Type::Bone, false, 1}, Case{Type::Lighting, true, 0}}) {
    SCOPED_TRACE(TypeOfSpellName(c.type));
    SpellBase* power = nullptr;
    if (c.type == Type::Bone) {
      auto* bone = Button<SpellBone>(c.type, 1);  // radius 4
      effects->spellBone = bone;
      power = bone;
    } else {
      auto* lightning = Button<SpellLightning>(c.type, 1);
      effects->spellLightning = lightning;
      power = lightning;
    }
    power->ActiveSpell(false);
    const int flag = c.type == Type::Bone ? SpellBone::BONE : SpellLightning::LIGHTING;
    EXPECT_TRUE(PlayerBool(flag));

    EXPECT_TRUE(Guard(near).isDead);
    EXPECT_EQ(Guard(near).stateName(), "Dead");
    EXPECT_EQ(Guard(near).selfAnimator->GetBool(PolicemanBehavior::ELECTROCUTED), c.electrocuted);
    EXPECT_FALSE(Guard(far).isDead);
    EXPECT_TRUE(herd->GetComponent<BuffaloBehavior>()->isDead);
    EXPECT_FALSE(runner->GetComponent<BuffaloVariableBehavior>()->isDead);
    const auto blood = Copies("fxBlood");
    ASSERT_EQ(static_cast<int>(blood.size()), c.blood);
    if (c.blood) {
      EXPECT_NEAR(glm::distance(blood[0]->transform().position(), near->transform().position()), 0.f, 1e-3f);
    }
    EXPECT_EQ(effects->_rangeAoe, 4.f);
    EXPECT_EQ(player().currentSpellLevel, 1);

    // A second tap ends the power early; the blast has already happened.
    power->ActiveSpell(false);
    EXPECT_FALSE(power->isActivated);
    EXPECT_FALSE(PlayerBool(flag));

    // Fresh targets for the next blast.
    for (auto** o : {&near, &far, &herd, &runner}) platform::Destroy(*o);
    for (auto* o : Copies("fxBlood")) platform::Destroy(o);
    Frames(1);
    SpotTargets();
    Frames(1);
  }
}

TEST_F(BlastPowersTest, TheRadiusComesFromTheComponentTheEffectsNameNotFromTheButtonTapped) {
  auto* tapped = Button<SpellBone>(Type::Bone, 1);  // its own radius is 4
  auto* named = Button<SpellBone>(Type::Bone, 4);   // 8
  effects->spellBone = named;
  tapped->ActiveSpell(false);
  EXPECT_EQ(effects->_rangeAoe, 8.f);
  EXPECT_TRUE(Guard(far).isDead);
}

// The shipped player names the inert templates, whose radius never follows the level; a button placed on the bar
// took its stored level at its set-up and lends the blast that radius until the bar is emptied.
TEST_F(BlastPowersTest, AButtonPlacedOnTheBarLendsTheBlastItsLevelUntilTheBarEmpties) {
  SpellsManager& manager = *SpellsManager::Instance;
  manager.rootSpellButtons = gameObject->FindChild("Canvas");
  const platform::Ref<SpellBone> scene = effects->spellBone;
  ASSERT_TRUE(scene);
  manager.pSpellButtonBone = scene;
  QVBehaviour::DATAMANAGER->SetSpellLevel(Type::Bone, 4);
  manager.CreateSpell(Type::Bone);
  ASSERT_EQ(manager.listOfSpellUsed.size(), 1u);
  EXPECT_EQ(effects->spellBone.get(), manager.listOfSpellUsed[0].get());
  manager.listOfSpellUsed[0]->ActiveSpell(false);
  EXPECT_EQ(effects->_rangeAoe, 8.f);
  EXPECT_TRUE(Guard(far).isDead);

  // Emptied bar: a template run straight (as the Random power runs one) reads the scene's component again.
  manager.ResetSpellsButtons();
  Frames(1);
  manager.currentSpellUse = nullptr;
  scene->ActiveSpell(true);
  EXPECT_EQ(effects->spellBone.get(), scene.get());
  EXPECT_EQ(effects->_rangeAoe, scene->rangeAOE);
  EXPECT_EQ(log.texts(platform::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(BlastPowersTest, AMissingPowerReferenceIsLoggedAndStrikesNothing) {
  effects->spellBone = nullptr;
  effects->spellLightning = nullptr;
  Button<SpellBone>(Type::Bone)->ActiveSpell(false);
  SpellsManager::Instance->currentSpellUse = nullptr;
  Button<SpellLightning>(Type::Lighting)->ActiveSpell(false);
  EXPECT_FALSE(Guard(near).isDead);
  EXPECT_FALSE(herd->GetComponent<BuffaloBehavior>()->isDead);
  int logged = 0;
  for (const std::string& line : log.texts(platform::LogLevel::Error))
    if (line.find("spellBone") != std::string::npos || line.find("spellLightning") != std::string::npos) ++logged;
  EXPECT_EQ(logged, 2);
}

TEST_F(BlastPowersTest, LightningEffectGrowsWithTheLevelAndGainsTwoSideCopiesAboveLevelThree) {
  struct Case {
    int level;
    float scale;
    int copies;
  };
  for (const Case c : {Case{1, 0.75f, 1}, Case{2, 1.5f, 1}, Case{3, 2.f, 1}, Case{4, 2.f, 3}}) {
    SCOPED_TRACE(c.level);
    EXPECT_FLOAT_EQ(PlayerAnimation::LightningScale(c.level), c.scale);
    EXPECT_EQ(1 + PlayerAnimation::LightningExtraCopies(c.level), c.copies);
    for (auto* o : Copies("fxLightning")) platform::Destroy(o);
    Frames(1);
    auto* lightning = Button<SpellLightning>(Type::Lighting, c.level);
    effects->spellLightning = lightning;
    lightning->ActiveSpell(false);
    const auto shown = Copies("fxLightning");
    ASSERT_EQ(static_cast<int>(shown.size()), c.copies);
    const platform::Vector3 at = player().transform().position();
    int centred = 0;
    for (auto* o : shown) {
      const platform::Vector3 offset = o->transform().position() - at;
      if (glm::length(offset) < 1e-3f) {
        ++centred;
        EXPECT_FLOAT_EQ(o->transform().localScale().x, c.scale);
      } else {
        EXPECT_NEAR(std::abs(offset.x), 2.f, 1e-3f);
        EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.f);
      }
    }
    EXPECT_EQ(centred, 1);
    lightning->ActiveSpell(false);
  }
}

}  // namespace
}  // namespace Qorvin::test
