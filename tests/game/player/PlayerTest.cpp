// The player: the full reset before a level, skins and their controllers, and the exit, trap and laser triggers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Trace.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/GameSceneTestSupport.h"
#include "toolkit/online/AnalyticsManager.h"

namespace Qorvin::test {
namespace {

using States = Game::States;
using Skins = Player::Skins;

class PlayerTest : public GameSceneTest {
 protected:
  // The skins shown, by name.
  std::vector<std::string> ShownSkins() {
    // Null entries are skipped. Comparing the result with a list of one name also proves that no
    // second skin is shown.
    std::vector<std::string> out;
    for (const auto& s : player().skins)
      if (s && s->activeSelf()) out.push_back(s->name());
    return out;
  }
  // Returns 0 for an event not yet counted but -1 without an analytics session, so a test that
  // expects 0 fails when nothing could be counted at all. In the tests below id 0 goes with a
  // buffalo hit, 1 with a laser and 2 with a trap.
  int CustomEvent(int id) {
    auto* hub = Tessarel::QVManager::instance.get();
    auto* analytics = hub ? hub->analyticsManager.get() : nullptr;
    if (!analytics || !analytics->session()) return -1;
    const std::string key = "custom_event_" + std::to_string(id);
    for (const auto& [name, count] : analytics->session()->events)
      if (name == key) return count;
    return 0;
  }
  // The volume is handed straight to OnTriggerEnter, so the tests need no physics contact to set
  // it off. Each call creates a new object.
  platform::Collider& Trigger(const std::string& tag) {
    platform::GameObject& o = engine->CreateObject(tag + "Volume");
    o.SetTag(tag);
    auto* box = o.AddComponent<platform::BoxCollider>();
    box->SetIsTrigger(true);
    return *box;
  }
  void Play() {
    game().SetState(States::SelectPower);
    game().SetState(States::Playing);
    WaitForPlayer();
  }
};

// The values set up here differ from those a reset must leave, such as speed 3 against the base of
// 8, so a step skipped by ResetPlayer shows in the checks.
TEST_F(PlayerTest, ResetPlayerClearsEverythingALevelChanged) {
  StartGame();
  Player& p = player();
  PlayerMovement& m = movement();
  // Everything a level can leave behind.
  p.isMutant = true;
  p.SetSkin(Skins::Cop);
  for (const auto& r : p.rocks) r->SetActive(true);
  ASSERT_TRUE(p.IsRock());
  p.Fly(true);
  m.canMove = false;
  m.playerSpeed = 3.f;
  m.rb()->SetVelocity({4.f, 1.f, 2.f});
  playerObject->SetTag("Untagged");
  cam().SwitchCam(11);
  cam().vcam->SetFollow(nullptr);
  // Both controllers: the default one and the cop skin's, which a loss in cop form leaves fallen.
  for (platform::Animator* animator : {p.mainAnimator(), p.copAnimator.get()}) {
    for (int flag : {Player::DIE, Player::GHOST, Player::ELECTROCUTION, Player::COP}) animator->SetBool(flag, true);
    animator->SetFloat(Player::SPEED_Y, 5.f);
  }
  p.endFX->SetActive(true);

  p.ResetPlayer();

  EXPECT_FALSE(p.endFX->activeSelf());
  // The mutant flag and the skin depend on each other: SetSkin(Basic) on a mutant shows Mutant and
  // keeps the cop controller, so a reset has to clear the flag before it asks for Basic.
  EXPECT_FALSE(p.isMutant);
  EXPECT_EQ(p.currentSkin, Skins::Basic);
  EXPECT_EQ(ShownSkins(), std::vector<std::string>{"Basic"});
  EXPECT_EQ(p.selfAnimator.get(), p.mainAnimator());
  EXPECT_FALSE(p.IsRock());
  for (const auto& patin : p.patins) EXPECT_FALSE(patin->activeSelf());
  EXPECT_TRUE(m.canMove);
  EXPECT_FLOAT_EQ(m.playerSpeed, m.baseSpeed) << "the base speed, not the 6 of the rock reset";
  EXPECT_FLOAT_EQ(m.baseSpeed, 8.f);
  EXPECT_EQ(platform::Magnitude(m.rb()->velocity()), 0.f);
  EXPECT_EQ(playerObject->tag(), "Player");
  EXPECT_EQ(cam().camSlime->priority, 9);
  EXPECT_EQ(cam().vcam->follow(), &playerObject->transform());
  // selfAnimator points at one controller at a time, so flags left on the other would stay unseen
  // until the next change of skin brought it back.
  for (platform::Animator* animator : {p.mainAnimator(), p.copAnimator.get()}) {
    SCOPED_TRACE(animator == p.copAnimator.get() ? "cop skin's controller" : "default controller");
    for (int flag : {Player::DIE, Player::GHOST, Player::ELECTROCUTION, Player::COP})
      EXPECT_FALSE(animator->GetBool(flag));
    EXPECT_EQ(animator->GetFloat(Player::SPEED_Y), 0.f);
    EXPECT_TRUE(animator->GetBool(Player::IDLE));
  }
}

// Basic and Cop choose a controller; the other skins asked for here keep the one in use, so the
// result depends on the skin before. Ghost after Cop still has the cop controller, Rock2 after
// Basic the default one. Basic on a mutant ends as Mutant and so chooses none either.
TEST_F(PlayerTest, SkinsShowOneAtATimeAndSwitchControllersOnlyForBasicAndCop) {
  struct Case {
    const char* name;
    bool mutant;
    Skins before, asked;
    const char* shown;
    bool copController;
  };
  const std::vector<Case> cases = {
      {"basic on a mutant shows the mutant and keeps the cop controller", true, Skins::Cop, Skins::Basic, "Mutant",
       true},
      {"basic returns to the default controller", false, Skins::Cop, Skins::Basic, "Basic", false},
      {"cop switches to the cop controller", false, Skins::Basic, Skins::Cop, "Cop", true},
      {"ghost keeps the controller in use", false, Skins::Cop, Skins::Ghost, "Ghost", true},
      {"rock form", false, Skins::Basic, Skins::Rock2, "Rock2", false},
      {"slime on a mutant is still slime", true, Skins::Basic, Skins::Slime, "Slime", false},
  };
  StartGame();
  Player& p = player();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is off while the starting skin is set, or a Basic start would turn into Mutant and
    // leave the controller of the previous case in use.
    p.isMutant = false;
    p.SetSkin(c.before);
    p.isMutant = c.mutant;
    p.SetSkin(c.asked);
    EXPECT_EQ(ShownSkins(), std::vector<std::string>{c.shown});
    EXPECT_EQ(p.selfAnimator.get(), c.copController ? p.copAnimator.get() : p.mainAnimator());
    EXPECT_STREQ(SkinName(p.currentSkin), c.shown);
  }
}

// The exit wins; trap and laser both lose, but with their own event, animator flag and trace
// cause, and of the two just the trap spawns blood. Barrel stands for a tag the player does not
// act on: the level goes on and nothing is counted.
TEST_F(PlayerTest, TriggersEndTheLevelAndCountTheirCause) {
  struct Case {
    const char* tag;
    States after;
    int trapEvents, laserEvents;
    bool died, electrocuted, bloodSpawned, exitShown;
    const char* deathLine;  // in the trace; null: none
  };
  const std::vector<Case> cases = {
      {"TriggerEnd", States::Win, 0, 0, false, false, false, true, nullptr},
      {"Trap", States::Lose, 1, 0, true, false, true, false, R"("kind":"death","cause":"trap")"},
      {"Laser", States::Lose, 0, 1, false, true, false, false, R"("kind":"death","cause":"laser")"},
      {"Barrel", States::Playing, 0, 0, false, false, false, false, nullptr},
  };
  platform::test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    // The counts in the table are for one case alone: a trap still counted from the case before
    // would break the 0 expected for the laser.
    Restart();
    StartGame();
    Play();
    const std::string tracePath = dir.str() + "/" + c.tag + ".jsonl";
    // Opened once play has begun and closed before the file is read, so the trace covers just the
    // trigger and is fully written.
    ASSERT_TRUE(platform::Trace::Open(tracePath));
    player().OnTriggerEnter(Trigger(c.tag));
    platform::Trace::Close();
    const std::string trace = ReadText(tracePath);
    if (c.deathLine)
      EXPECT_NE(trace.find(c.deathLine), std::string::npos) << trace;
    else
      EXPECT_EQ(trace.find(R"("kind":"death")"), std::string::npos) << trace;
    EXPECT_EQ(game().state(), c.after);
    EXPECT_EQ(CustomEvent(2), c.trapEvents);
    EXPECT_EQ(CustomEvent(1), c.laserEvents);
    EXPECT_EQ(CustomEvent(0), 0);
    EXPECT_EQ(player().selfAnimator->GetBool(Player::DIE), c.died);
    EXPECT_EQ(player().selfAnimator->GetBool(Player::ELECTROCUTION), c.electrocuted);
    EXPECT_EQ(player().endFX->activeSelf(), c.exitShown);
    EXPECT_EQ(c.after == States::Playing, movement().canMove);
    const auto& children = game().map->gameObject().children();
    const bool blood = std::any_of(children.begin(), children.end(),
                                   [](const auto& child) { return child->name() == "fxBlood(Clone)"; });
    EXPECT_EQ(blood, c.bloodSpawned);
  }
}

// Two things switch the effect off: its own stop action once the particles have run out, and the
// return to Home. The test goes Home both straight after an exit and 1 s after one.
TEST_F(PlayerTest, TheExitEffectPlaysOnceAndIsReadyForTheNextExit) {
  StartGame();
  Play();
  player().OnTriggerEnter(Trigger("TriggerEnd"));
  EXPECT_TRUE(player().endFX->activeSelf());
  // Seen, the burst switches itself off once its sparks are gone.
  const auto* burst = player().endFX->GetComponent<platform::ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->main().stopAction, platform::ParticleSystemStopAction::Disable);
  // Hidden in the exit elevator, it is left running until the next level starts.
  game().SetState(States::Home);
  WaitForPlayer();
  Play();
  player().OnTriggerEnter(Trigger("TriggerEnd"));
  EXPECT_TRUE(player().endFX->activeSelf());
  Seconds(1.0);
  game().SetState(States::Home);
  EXPECT_FALSE(player().endFX->activeSelf()) << "a new level starts without the last exit's burst";
}

// The win stands, yet the event is counted and the death flag set, so the trap count is not a
// count of lost levels.
TEST_F(PlayerTest, ATrapAfterTheLevelEndedStillCountsButChangesNoState) {
  StartGame();
  Play();
  player().OnTriggerEnter(Trigger("TriggerEnd"));
  ASSERT_EQ(game().state(), States::Win);
  player().OnTriggerEnter(Trigger("Trap"));
  EXPECT_EQ(game().state(), States::Win);
  EXPECT_EQ(CustomEvent(2), 1);
  EXPECT_TRUE(player().selfAnimator->GetBool(Player::DIE));
}

TEST_F(PlayerTest, DeathsByBuffaloAndByAGuardNameTheirCause) {
  platform::test::TempDir dir;
  const std::string tracePath = dir.str() + "/trace.jsonl";
  StartGame();
  Play();
  ASSERT_TRUE(platform::Trace::Open(tracePath));
  player().HitByBuffalo();
  player().Die();
  platform::Trace::Close();
  const std::string trace = ReadText(tracePath);
  const size_t buffalo = trace.find(R"("kind":"death","cause":"buffalo")");
  const size_t lose = trace.find(R"("state":"Lose")");
  const size_t caught = trace.find(R"("kind":"death","cause":"caught")");
  ASSERT_NE(buffalo, std::string::npos) << trace;
  ASSERT_NE(caught, std::string::npos) << trace;
  // If the Lose line were missing, find would give npos, the largest size_t, and this comparison
  // would pass by itself; the next one would then fail, so the pair still notices it.
  EXPECT_LT(buffalo, lose) << "the death comes before the state it causes";
  EXPECT_LT(lose, caught);
  EXPECT_EQ(trace.find(R"("state":"Lose")", lose + 1), std::string::npos) << "a second death ends nothing";
}

TEST_F(PlayerTest, ABuffaloHitStopsTheFollowCameraUntilTheNextReset) {
  StartGame();
  Play();
  player().HitByBuffalo();
  EXPECT_EQ(game().state(), States::Lose);
  EXPECT_EQ(CustomEvent(0), 1);
  // With no target to follow, the virtual camera does not chase the body that is flying toward the
  // view.
  EXPECT_EQ(cam().vcam->follow(), nullptr);
  EXPECT_GT(cam().shakeTimer(), 0.f);
  // Flies onto the rendering camera over 2 s.
  const platform::Vector3 camera = cam().qvCamera->transform().position();
  const float before = platform::Distance(playerObject->transform().position(), camera);
  Seconds(1.0);
  EXPECT_LT(platform::Distance(playerObject->transform().position(), camera), before * 0.75f);
  game().SetState(States::Home);
  EXPECT_EQ(cam().vcam->follow(), &playerObject->transform());
}

// The head collider sits on an object with a layer of its own, so changing the body alone would
// leave the two on different layers. An unknown name is logged and the body keeps layer 8.
TEST_F(PlayerTest, LayerChangesMoveBodyAndHeadTogetherAndUnknownNamesAreRefused) {
  StartGame();
  platform::Layers::Define(8, "Ghost");
  player().ChangeLayer("Ghost");
  EXPECT_EQ(playerObject->layer(), 8);
  EXPECT_EQ(player().headCollider->layer(), 8);
  player().ChangeLayer("NoSuchLayer");
  EXPECT_EQ(playerObject->layer(), 8);
  EXPECT_TRUE(log.Contains("Player: no layer named NoSuchLayer"));
}

TEST_F(PlayerTest, TheMapPlacesThePlayerAndHidesItsMarkerAfterATenthOfASecond) {
  StartHub();
  BuildScene();
  Frames(2);
  Map& map = *game().map;
  platform::Transform* spawn = map.spawnPointPlayer();
  ASSERT_NE(spawn, nullptr);
  EXPECT_LT(platform::Distance(playerObject->transform().position(), spawn->position()), 0.05f);
  EXPECT_EQ(playerObject->layer(), 0);
  EXPECT_FALSE(movement().rb()->isKinematic());
  EXPECT_TRUE(movement().rb()->freezeRotation());
  // Start ran on the second frame; the marker waits 0.1 s of game time.
  EXPECT_TRUE(spawn->gameObject().activeSelf());
  // At 60 frames a second eight more frames make about 0.13 s, enough for the 0.1 s wait to end.
  Frames(8);
  EXPECT_FALSE(spawn->gameObject().activeSelf());
}

TEST_F(PlayerTest, AMapWithoutSpawnPointSaysSoAndLeavesThePlayer) {
  StartHub();
  BuildScene();
  platform::GameObject* bare = engine->InstantiateJson(R"({"name": "Bare", "components": [{"type": "Map"}]})", "bare");
  // Moved after the bare map is created but before a frame runs, so a placement by that map would
  // still show. Height is not compared, just x and z.
  playerObject->transform().SetPosition({3.f, 0.f, 3.f});
  Frames(1);
  EXPECT_FLOAT_EQ(playerObject->transform().position().x, 3.f);
  EXPECT_FLOAT_EQ(playerObject->transform().position().z, 3.f);
  EXPECT_TRUE(log.Contains("Bare do not have object SpawnPointPlayer"));
  EXPECT_TRUE(log.Contains("No spawn point in map Bare"));
  EXPECT_NE(bare->GetComponent<Map>(), nullptr);
}

}  // namespace
}  // namespace Qorvin::test
