/*
 * Checks what a security camera does when the player enters its cone, and how its head sweeps.
 * Build places a room with a floor, an entrance trap, two inactive traps and a camera whose fields
 * each test supplies as JSON. Most tests call the trigger callbacks directly, so the moment of an
 * alert is exact, while the last one moves the player through the cone and lets the engine raise
 * them. Results are read from the cone's colour, the trap's flaps, the guards in the map and the
 * sweep counter.
 */
#include <string>

#include "game/level/EntranceTrap.h"
#include "game/level/SecurityCamera.h"
#include "platform/engine/Trace.h"
#include "platform/fx/Material.h"
#include "platform/fx/Renderer.h"
#include "platform/physics/CapsuleCollider.h"
#include "tests/game/level/GuardTestSupport.h"

namespace Qorvin::test {
namespace {

using platform::Vector3;

class SecurityCameraTest : public GuardTest {
 protected:
  // A camera at the origin looking along +z, its trap 6 units to the side and two plain traps to switch on.
  void Build(const std::string& cameraFields) {
    // The overrides go to the component on Head/Cone, the same one that is looked up below. The
    // fields name their traps by the object names given here.
    room = Place(R"({"name": "Room", "children": [
        {"name": "Floor", "position": [0, -0.1, 0], "scale": [30, 0.2, 30], "components": [{"type": "BoxCollider"}]},
        {"template": "Guards/EntranceTrap", "name": "Hatch", "position": [6, 0, 0]},
        {"name": "TrapA", "active": false}, {"name": "TrapB", "active": false},
        {"template": "Guards/SecurityCamera", "name": "Camera",
         "overrides": [{"path": "Head/Cone", "type": "SecurityCamera", "fields": )" +
                 cameraFields + "}]}]}");
    ASSERT_NE(room, nullptr);
    camera = room->FindPath("Camera/Head/Cone")->GetComponent<SecurityCamera>();
    trap = room->FindChild("Hatch")->GetComponent<EntranceTrap>();
  }
  platform::Collider& PlayerCollider() { return *player().GetComponent<platform::CapsuleCollider>(); }
  platform::Color ConeColour() { return camera->GetComponent<platform::Renderer>()->material()->color; }
  int Lifted() {
    int n = 0;
    // Looks at direct children of the current map with this exact name. A guard that was killed
    // but is still in the map counts too, so the number tells how many were lifted, not how many
    // are alive.
    for (const auto& child : game().map->gameObject().children())
      if (child->name() == "Policeman(Clone)") ++n;
    return n;
  }

  // These three are null until Build has run.
  platform::GameObject* room = nullptr;
  SecurityCamera* camera = nullptr;
  EntranceTrap* trap = nullptr;
};

TEST_F(SecurityCameraTest, AnAlertOpensTheTrapAndLiftsOneGuard) {
  platform::test::TempDir dir;
  const std::string tracePath = dir.str() + "/trace.jsonl";
  // Both kinds of trap are given, so the test also shows that the entrance trap takes precedence
  // over the list.
  Build(R"({"entranceTrap": "Hatch", "trapsToActivate": ["TrapA"], "dontRotate": true})");
  // The player is kept away so that the direct calls below are what raises the alerts.
  HidePlayer();
  Play();
  Frames(2);
  ASSERT_TRUE(platform::Trace::Open(tracePath));
  camera->OnTriggerEnter(PlayerCollider());
  EXPECT_EQ(ConeColour(), camera->alertColor());
  // A second alert while the flaps are still opening lifts nobody more.
  Seconds(0.25);
  camera->OnTriggerExit(PlayerCollider());
  EXPECT_EQ(ConeColour(), camera->initialColor());
  camera->OnTriggerEnter(PlayerCollider());
  // Now 0.55 s after the first alert, with the flaps fully apart. The guard is up by 1.65 s and
  // the flaps are shut by 2.25 s.
  Seconds(0.3);
  EXPECT_NEAR(trap->leftTrap()->transform().localPosition().x, -1.f, 1e-4f);
  EXPECT_NEAR(trap->rightTrap()->transform().localPosition().x, 1.f, 1e-4f);
  ASSERT_NE(trap->instantiatedPoliceman(), nullptr);
  PolicemanBehavior& guard = *trap->instantiatedPoliceman();
  EXPECT_LT(guard.transform().position().y, -1.f) << "rising from below the floor";
  Seconds(1.1);
  EXPECT_NEAR(guard.transform().position().y, 0.f, 1e-3f);
  Seconds(0.6);
  EXPECT_NEAR(trap->leftTrap()->transform().localPosition().x, 0.f, 1e-4f) << "closed again";
  EXPECT_NEAR(trap->rightTrap()->transform().localPosition().x, 0.f, 1e-4f);
  EXPECT_NEAR(Local(guard.transform().position()).x, 6.f, 1e-3f);
  EXPECT_FALSE(guard.GetComponent<platform::Rigidbody>()->isKinematic()) << "a normal guard once up";

  // Later alerts, even after its guard died, lift nobody: the dead guard stays in the map.
  guard.KillMe();
  camera->OnTriggerExit(PlayerCollider());
  camera->OnTriggerEnter(PlayerCollider());
  // Longer than the 2.25 s of the whole first cycle, so a second guard would be up by now.
  Seconds(2.5);
  platform::Trace::Close();
  EXPECT_EQ(Lifted(), 1);
  EXPECT_FALSE(room->FindChild("TrapA")->activeSelf()) << "with an entrance trap the listed traps stay off";
  const std::string trace = ReadText(tracePath);
  const std::string line = R"("kind":"trap","name":"Hatch","open":true)";
  // This has to stop the test on failure: the next search starts one past the match, and npos + 1
  // wraps to 0.
  ASSERT_NE(trace.find(line), std::string::npos) << trace;
  EXPECT_EQ(trace.find(line, trace.find(line) + 1), std::string::npos) << "one opening";
}

TEST_F(SecurityCameraTest, WithoutAnEntranceTrapTheListedTrapsComeOn) {
  Build(R"({"trapsToActivate": ["TrapA", "TrapB"], "dontRotate": true})");
  Play();
  Frames(2);
  camera->OnTriggerEnter(PlayerCollider());
  EXPECT_TRUE(room->FindChild("TrapA")->activeSelf());
  EXPECT_TRUE(room->FindChild("TrapB")->activeSelf());
  camera->OnTriggerExit(PlayerCollider());
  EXPECT_TRUE(room->FindChild("TrapA")->activeSelf()) << "traps switched on stay on";
  EXPECT_EQ(ConeColour(), camera->initialColor());
  camera->OnTriggerEnter(PlayerCollider());
  EXPECT_EQ(ConeColour(), camera->alertColor());
  EXPECT_EQ(Lifted(), 0);

  // Only the player counts: an untagged one or a tagged object without the player component does not.
  camera->OnTriggerExit(PlayerCollider());
  // The exit above has restored the initial colour, so a cone that keeps it shows that the contact
  // was ignored.
  player().gameObject().SetTag("Untagged");
  camera->OnTriggerEnter(PlayerCollider());
  EXPECT_EQ(ConeColour(), camera->initialColor());
  platform::GameObject& decoy = engine->CreateObject("Decoy");
  decoy.SetTag("Player");
  camera->OnTriggerEnter(*decoy.AddComponent<platform::CapsuleCollider>());
  EXPECT_EQ(ConeColour(), camera->initialColor());
}

TEST_F(SecurityCameraTest, TheHeadSweepsWithItsPauses) {
  Build(R"({"angleRotationY": 90, "rotationDuration": 1, "waitTime": 0.5})");
  platform::Transform& head = room->FindPath("Camera/Head")->transform();
  const auto yaw = [&] { return platform::Quat::ToEuler(head.rotation()).y; };
  // Measured from the start, the head waits until 0.5 s, turns until 1.5 s, waits until 2 s, turns
  // back until 3 s and waits until 3.5 s. The checks fall at 0.4, 1.0, 1.6, 2.5 and 3.6 s. At 90
  // degrees a second a frame turns the head 1.5 degrees, so the tolerance of 3 allows two frames.
  Seconds(0.4);
  EXPECT_NEAR(yaw(), 0.f, 0.5f) << "waiting first";
  Seconds(0.6);
  EXPECT_NEAR(yaw(), 45.f, 3.f) << "half way, linearly";
  Seconds(0.6);
  EXPECT_NEAR(yaw(), 90.f, 0.5f) << "there, and waiting";
  Seconds(0.9);
  EXPECT_NEAR(yaw(), 45.f, 3.f) << "on the way back";
  Seconds(1.1);
  EXPECT_EQ(camera->sweeps(), 2) << "the next sweep has begun";
}

TEST_F(SecurityCameraTest, ASweepOfNoLengthAdvancesAtMostOncePerFrame) {
  // With no duration and no wait, elapsed time cannot hold a sweep back. The bound is one sweep
  // for each of the 30 frames, plus one.
  Build(R"({"angleRotationY": 90, "rotationDuration": 0, "waitTime": 0})");
  Frames(30);
  EXPECT_GT(camera->sweeps(), 1);
  EXPECT_LE(camera->sweeps(), 31);
}

TEST_F(SecurityCameraTest, ADontRotateCameraStaysStillAndStillAlerts) {
  // Without dontRotate these values would allow about four sweeps in the two seconds below.
  Build(R"({"angleRotationY": 90, "rotationDuration": 0.5, "waitTime": 0, "trapsToActivate": ["TrapA"],
            "dontRotate": true})");
  const platform::Quaternion start = room->FindPath("Camera/Head")->transform().rotation();
  Seconds(2.0);
  EXPECT_EQ(room->FindPath("Camera/Head")->transform().rotation(), start);
  EXPECT_EQ(camera->sweeps(), 0);
  camera->OnTriggerEnter(PlayerCollider());
  EXPECT_TRUE(room->FindChild("TrapA")->activeSelf());
}

TEST_F(SecurityCameraTest, ThePlayerWalkingIntoTheConeAlertsIt) {
  Build(R"({"trapsToActivate": ["TrapA"], "dontRotate": true})");
  HidePlayer();
  Play();
  Frames(2);
  // Three units in front of the camera, inside the cone. The frames after it give the engine time
  // to report the contact.
  PutPlayer({0, 0, 3});
  Frames(5);
  EXPECT_TRUE(room->FindChild("TrapA")->activeSelf());
  EXPECT_EQ(ConeColour(), camera->alertColor());
  HidePlayer();
  Frames(5);
  EXPECT_EQ(ConeColour(), camera->initialColor());
}

}  // namespace
}  // namespace Qorvin::test
