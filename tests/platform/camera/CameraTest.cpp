// The rendering camera's projections and the virtual-camera rig: priority hand-over, framing follow with damping in
// game time, noise for shakes, and blends.

#include <gmock/gmock.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/FramingTransposer.h"
#include "platform/camera/RegisterCameraTypes.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Time.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

class CameraTest : public EngineTest {
 protected:
  CameraTest() {
    RegisterCameraTypes();
    // A 2:1 screen with its centre at (500, 250). The ray and screen point numbers in the tests
    // rest on this size.
    Screen::SetSize(1000, 500);
  }
  // The size is shared state outside the engine object, so it is put back for the tests that
  // follow.
  ~CameraTest() override { Screen::Reset(); }

  // The tag is set before the Camera is added, and it is what makes Camera::main() prefer this one
  // over others.
  Camera& MainCamera() {
    GameObject& o = engine->CreateObject("Main Camera");
    o.SetTag("MainCamera");
    return *o.AddComponent<Camera>();
  }
  // The shot's place comes from its transform. The priority is set after the component was added,
  // so the rig must read it when a frame runs and not when the component is enabled.
  VirtualCamera& Shot(const std::string& name, int priority, const Vector3& at) {
    GameObject& o = engine->CreateObject(name);
    o.transform().SetPosition(at);
    auto* vc = o.AddComponent<VirtualCamera>();
    vc->priority = priority;
    return *vc;
  }
  static float Gap(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
};

TEST_F(CameraTest, ScreenPointsBecomeRaysThroughTheFieldOfView) {
  Camera& cam = MainCamera();
  cam.transform().SetPosition({0, 10, 0});
  // A pitch of 90 degrees turns forward to -y and the camera's up to +z, which fixes the signs
  // checked below.
  cam.transform().SetRotation(Quat::Euler(90, 0, 0));  // looking straight down
  const Ray centre = cam.ScreenPointToRay({500, 250, 0});
  EXPECT_LT(Gap(centre.direction, Vec3::down), 1e-5f);
  // Rays start on the near plane and not at the camera itself, hence 10 less nearClipPlane.
  EXPECT_LT(Gap(centre.origin, Vector3(0, 10 - cam.nearClipPlane, 0)), 1e-5f);
  const Ray top = cam.ScreenPointToRay({500, 500, 0});
  EXPECT_NEAR(Angle(top.direction, Vec3::down), 30.f, 1e-3f) << "half of the 60 degree view";
  EXPECT_GT(top.direction.z, 0.f) << "the top of the screen is the camera's up (+z here)";
  const Ray right = cam.ScreenPointToRay({1000, 250, 0});
  // The 60 degrees are the vertical view. Sideways the tangent of the half angle is scaled by the
  // aspect ratio of 2: atan(0.577 * 2) is about 49.1 degrees, not 60.
  EXPECT_NEAR(Angle(right.direction, Vec3::down), std::atan(std::tan(30.f * Mathf::Deg2Rad) * 2.f) * Mathf::Rad2Deg,
              1e-3f);
  EXPECT_GT(right.direction.x, 0.f);

  // The third component is depth along the view axis. From height 10 looking down, a depth of 10
  // lands on the floor at y = 0 wherever the point is on the screen.
  const Vector3 onFloor = cam.ScreenToWorldPoint({800, 100, 10});
  EXPECT_NEAR(onFloor.y, 0.f, 1e-4f);
  const Vector3 back = cam.WorldToScreenPoint(onFloor);
  EXPECT_LT(Gap(back, Vector3(800, 100, 10)), 1e-2f);
  EXPECT_LT(cam.WorldToScreenPoint({0, 20, 0}).z, 0.f) << "behind the camera";

  // The world origin lies on the view axis, 10 in front of the camera, so it must project to the
  // middle of the view with a depth strictly between -1 and 1.
  const Vector4 clip = cam.projectionMatrix() * cam.viewMatrix() * Vector4(0, 0, 0, 1);
  EXPECT_NEAR(clip.x / clip.w, 0.f, 1e-5f);
  EXPECT_NEAR(clip.y / clip.w, 0.f, 1e-5f);
  EXPECT_GT(clip.z / clip.w, -1.f);
  EXPECT_LT(clip.z / clip.w, 1.f);
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneOrElseTheFirst) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject& other = engine->CreateObject("Overlay");
  auto* overlay = other.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), overlay);
  Camera& main = MainCamera();
  EXPECT_EQ(Camera::main(), &main);
  // A disabled camera drops out of both main() and allCameras(), tag or no tag, which leaves the
  // overlay as the fallback.
  main.SetEnabled(false);
  EXPECT_EQ(Camera::main(), overlay);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, TheHighestPriorityShotDrivesTheCameraAndHandsBack) {
  Camera& cam = MainCamera();
  VirtualCamera& follow = Shot("Follow", 10, {0, 5, -5});
  VirtualCamera& slime = Shot("Slime", 9, {0, 20, 0});
  Frames(1);
  EXPECT_TRUE(follow.isLive());
  EXPECT_EQ(cam.transform().position(), Vector3(0, 5, -5));
  // 11 beats the 10 of the other shot. There is no CameraBrain here, so the view cuts over within
  // one frame and the positions can be compared exactly.
  slime.priority = 11;
  Frames(1);
  EXPECT_TRUE(slime.isLive());
  EXPECT_EQ(cam.transform().position(), Vector3(0, 20, 0));
  slime.priority = 9;
  Frames(1);
  EXPECT_EQ(cam.transform().position(), Vector3(0, 5, -5));

  // A tie goes to the shot enabled last; losing the live shot hands the view back.
  VirtualCamera& late = Shot("Late", 10, {7, 7, 7});
  // Both shots have priority 10 now, so only the order in which they were enabled decides.
  Frames(1);
  EXPECT_EQ(CameraRig::Get().liveCamera(), &late);
  late.gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(CameraRig::Get().liveCamera(), &follow);
  EXPECT_EQ(cam.transform().position(), Vector3(0, 5, -5));
}

TEST_F(CameraTest, FramingFollowClosesTheGapWithItsDampingInGameTime) {
  Camera& cam = MainCamera();
  VirtualCamera& vc = Shot("Follow", 10, Vec3::zero);
  vc.transform().SetRotation(Quat::Euler(60, 0, 0));
  auto* body = vc.gameObject().AddComponent<FramingTransposer>();
  body->SetDamping({0.5f, 0.5f, 0.5f});
  EXPECT_EQ(body->damping(), Vector3(0.5f));
  GameObject& player = engine->CreateObject("Player");
  vc.SetFollow(&player.transform());
  // A shot that has just got its target does not glide in from where it stood; damping applies
  // from the next frames on.
  Frames(1);
  EXPECT_LT(Gap(vc.transform().position(), body->DesiredPosition(vc)), 1e-5f) << "the first frame snaps";
  // Works out the same place by hand: the target less 10 units along the view direction, 10 being
  // the default camera distance. The rotation set above is left alone by the follow.
  EXPECT_LT(Gap(vc.transform().position(), player.transform().position() - vc.transform().forward() * 10.f), 1e-4f);
  EXPECT_EQ(cam.transform().position(), vc.transform().position());

  player.transform().SetPosition({6, 0, 0});
  Seconds(0.25);
  const float half = Gap(vc.transform().position(), body->DesiredPosition(vc));
  // Damping is the time in which the gap shrinks to a hundredth. After 0.25 s of 0.5 s a factor of
  // 0.1 is left, so the 6 unit gap becomes 0.6; after the full 0.5 s it is 0.06, under the bound
  // of 0.07 below.
  EXPECT_NEAR(half, 0.6f, 0.05f) << "a tenth of the way is left after half the damping time";
  Seconds(0.25);
  EXPECT_LT(Gap(vc.transform().position(), body->DesiredPosition(vc)), 0.07f);

  Time::SetTimeScale(0.f);
  // The target moves while game time stands still, so there is a real gap the shot would close if
  // it used real time.
  player.transform().SetPosition({0, 0, 0});
  const Vector3 frozen = vc.transform().position();
  Seconds(1.0);
  EXPECT_EQ(vc.transform().position(), frozen) << "no game time, no damping";
  // Restored before the next step, so that the snap it checks is owed to zero damping in a frame
  // with game time.
  Time::SetTimeScale(1.f);

  body->SetDamping(Vec3::zero);
  Frames(1);
  EXPECT_LT(Gap(vc.transform().position(), body->DesiredPosition(vc)), 1e-5f) << "zero damping snaps";

  vc.SetFollow(nullptr);
  // Read right after the target is dropped; moving the former target far away must then have no
  // effect.
  const Vector3 left = vc.transform().position();
  player.transform().SetPosition({50, 0, 0});
  Frames(10);
  EXPECT_EQ(vc.transform().position(), left) << "without a target the shot stays";
}

TEST_F(CameraTest, FramingKeepsTheTargetAtItsScreenPosition) {
  Camera& cam = MainCamera();
  VirtualCamera& vc = Shot("Follow", 10, Vec3::zero);
  vc.transform().SetRotation(Quat::Euler(50, 20, 0));
  vc.fieldOfView = 40.f;
  auto* body = vc.gameObject().AddComponent<FramingTransposer>();
  // Two different off-centre values, so swapped or mirrored axes would show: a flipped y would
  // come out as 0.65.
  body->screenX = 0.7f;
  body->screenY = 0.35f;
  body->cameraDistance = 12.f;
  GameObject& player = engine->CreateObject("Player");
  player.transform().SetPosition({3, 0, 4});
  vc.SetFollow(&player.transform());
  Frames(1);
  // The lens belongs to the shot: its field of view is copied to the rendering camera, and the
  // framing has to be computed with the same value to hit the screen position.
  EXPECT_EQ(cam.fieldOfView, 40.f);
  const Vector3 seen = cam.WorldToViewportPoint(player.transform().position());
  EXPECT_NEAR(seen.x, 0.7f, 1e-4f);
  EXPECT_NEAR(seen.y, 0.35f, 1e-4f);
  // cameraDistance is depth along the view axis, not the straight line to the target, which is
  // longer for a target off the centre.
  EXPECT_NEAR(seen.z, 12.f, 1e-3f);
}

TEST_F(CameraTest, NoiseShakesOnlyTheRenderingCameraAndStopsAtZeroGain) {
  Camera& cam = MainCamera();
  VirtualCamera& vc = Shot("Follow", 10, {0, 5, -5});
  auto* noise = vc.gameObject().AddComponent<CameraNoise>();
  // Zero gain has to leave the pose untouched, which is why the comparisons are exact and have no
  // tolerance.
  noise->amplitudeGain = 0.f;
  Frames(3);
  EXPECT_EQ(cam.transform().position(), Vector3(0, 5, -5));
  EXPECT_EQ(cam.transform().rotation(), Quat::identity);

  noise->amplitudeGain = 5.f;  // a shake
  float largest = 0.f;
  for (int i = 0; i < 15; ++i) {
    Frames(1);
    // Noise may pass close to zero in any single frame, so the peak over 15 frames is tested. The
    // upper bound keeps the shake from growing into a spin.
    largest = std::max(largest, Quat::Angle(cam.transform().rotation(), Quat::identity));
  }
  EXPECT_GT(largest, 0.5f);
  EXPECT_LT(largest, 10.f);
  EXPECT_EQ(vc.transform().position(), Vector3(0, 5, -5)) << "the shot itself stays put";

  Time::SetTimeScale(0.f);
  // Held while the shake is in full swing, so equality means the noise does not advance, not that
  // it has faded.
  const Quaternion held = cam.transform().rotation();
  Frames(5);
  EXPECT_EQ(cam.transform().rotation(), held) << "a shake freezes with game time";
  Time::SetTimeScale(1.f);

  noise->amplitudeGain = 0.f;  // the shake's time ran out
  Frames(1);
  // The offset is added on top of the shot's pose and does not pile up: with the gain at zero the
  // camera is back exactly where the shot is.
  EXPECT_EQ(cam.transform().position(), Vector3(0, 5, -5));
  EXPECT_EQ(cam.transform().rotation(), Quat::identity);
}

TEST_F(CameraTest, ABrainBlendsHandOversOverItsDefaultBlend) {
  Camera& cam = MainCamera();
  // With a brain on the camera's object a change of shot takes its defaultBlend, here 1 s, where
  // it would otherwise be a cut.
  cam.gameObject().AddComponent<CameraBrain>()->defaultBlend = 1.f;
  Shot("Follow", 10, {0, 0, 0});
  VirtualCamera& slime = Shot("Slime", 9, {10, 0, 0});
  Frames(1);
  // There is no earlier shot to blend from, so the blend time does not apply.
  EXPECT_EQ(cam.transform().position(), Vec3::zero) << "the first shot cuts in";
  slime.priority = 11;
  Seconds(0.5);
  // Halfway through the 1 s blend the camera is about halfway from x = 0 to x = 10. The tolerance
  // allows for the frame in which the blend begins.
  EXPECT_NEAR(cam.transform().position().x, 5.f, 0.3f);
  // 1.1 s in all, past the end of the blend, so the position must be exactly the new shot's.
  Seconds(0.6);
  EXPECT_EQ(cam.transform().position(), Vector3(10, 0, 0));
}

TEST_F(CameraTest, TemplatesSetTheRigUp) {
  // Vcam names its follow target before the Target child appears in the template, so the reference
  // can be resolved only once that later sibling exists.
  GameObject* rig = engine->InstantiateJson(R"({
    "name": "Cam",
    "children": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 50}]},
      {"name": "Vcam", "rotation": [45, 0, 0], "components": [
        {"type": "VirtualCamera", "priority": 10, "follow": "Target"},
        {"type": "FramingTransposer", "xDamping": 0, "yDamping": 0.5, "zDamping": 2, "cameraDistance": 8},
        {"type": "CameraNoise", "amplitudeGain": 0}]},
      {"name": "Target", "position": [1, 0, 1]}
    ]})",
                                            "rig");
  ASSERT_TRUE(rig);
  auto* vc = rig->GetComponentInChildren<VirtualCamera>();
  ASSERT_TRUE(vc);
  EXPECT_EQ(vc->follow(), &rig->FindChild("Target")->transform());
  // The three separate damping keys end up as the x, y and z of one vector.
  EXPECT_EQ(vc->framingTransposer()->damping(), Vector3(0, 0.5f, 2));
  EXPECT_EQ(vc->noise()->amplitudeGain, 0.f);
  Frames(1);
  // The non-zero y and z damping does not matter here, since the first frame snaps.
  EXPECT_LT(Gap(Camera::main()->transform().position(), Vector3(1, 0, 1) - vc->transform().forward() * 8.f), 1e-4f);
}

}  // namespace
}  // namespace platform::test
