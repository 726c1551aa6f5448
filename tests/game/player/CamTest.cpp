// The camera: shakes at full strength for their time and then off (a 0 s one too), and the follow damping by
// game state.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/FramingTransposer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "tests/game/GameSceneTestSupport.h"

namespace Qorvin::test {
namespace {

using States = Game::States;

// Both readers go through parts of the virtual camera, so a test whose rig lacks noise or framing
// must not call them.
class CamTest : public GameSceneTest {
 protected:
  float Gain() { return cam().vcam->noise()->amplitudeGain; }
  platform::Vector3 Damping() { return cam().vcam->framingTransposer()->damping(); }
};

// Each wait counts from the check before it: the quarter second case reads the gain at 0, 0.2 and
// 0.3 s, so it is still the full 5 shortly before its 0.25 s end and 0 shortly after.
TEST_F(CamTest, ShakesHoldFullStrengthForTheirTimeThenStopAtOnce) {
  StartGame();
  struct Check {
    double after;  // seconds since the previous check
    float gain;
  };
  struct Case {
    const char* name;
    float time;
    std::vector<Check> checks;
  };
  const std::vector<Case> cases = {
      {"quarter second", 0.25f, {{0.0, 5.f}, {0.2, 5.f}, {0.1, 0.f}}},
      {"zero seconds shows for the frame it was asked in only", 0.f, {{0.0, 5.f}, {1.0 / 60.0, 0.f}}},
      {"negative time acts as zero", -1.f, {{0.0, 5.f}, {1.0 / 60.0, 0.f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cam().CamShake(5.f, c.time);
    for (const auto& check : c.checks) {
      Seconds(check.after);
      EXPECT_FLOAT_EQ(Gain(), check.gain) << "after " << check.after;
    }
    Seconds(0.5);
  }
}

// The first shake alone would be over at 0.25 s. The gain is still 5 at 0.3 s because the second
// call, at 0.1 s, set a new strength and a new end; the last two checks need its default length to
// lie between 0.2 and 0.3 s.
TEST_F(CamTest, ASecondShakeRestartsTheTimer) {
  StartGame();
  cam().CamShake(3.f, 0.25f);
  Seconds(0.1);
  cam().CamShake();
  EXPECT_FLOAT_EQ(Gain(), 5.f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(Gain(), 5.f) << "0.3 s after the first shake";
  Seconds(0.1);
  EXPECT_FLOAT_EQ(Gain(), 0.f);
}

TEST_F(CamTest, AShakeFreezesWithGameTime) {
  StartGame();
  cam().CamShake();
  // The second at time scale 0 uses up none of the shake; 0.3 s at normal scale then ends it.
  platform::Time::SetTimeScale(0.f);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Gain(), 5.f);
  platform::Time::SetTimeScale(1.f);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(Gain(), 0.f);
}

TEST_F(CamTest, DampingIsZeroOnHomeAndTheSceneValueInPlayAndAfter) {
  StartGame();
  // The base is kept apart from the damping in use, which is already zero on the home screen. It
  // must be above zero, or the zero and base steps below could not be told apart.
  const platform::Vector3 base = cam().baseDamping();
  ASSERT_GT(base.x, 0.f);
  struct Step {
    States state;
    bool zero;
  };
  EXPECT_EQ(Damping(), platform::Vec3::zero);
  for (const Step& s : {Step{States::SelectPower, true}, Step{States::Playing, false}, Step{States::Win, false},
                        Step{States::Home, true}, Step{States::SelectPower, true}, Step{States::Playing, false},
                        Step{States::Lose, false}}) {
    SCOPED_TRACE(StateName(s.state));
    game().SetState(s.state);
    EXPECT_EQ(Damping(), s.zero ? platform::Vec3::zero : base);
  }
}

TEST_F(CamTest, WithoutFramingOrNoiseStateChangesAndShakesDoNothing) {
  StartHub();
  BuildScene();
  platform::Destroy(rigObject);
  Frames(1);
  engine->InstantiateJson(R"({"name": "Rig", "components": [{"type": "Cam", "vcam": "vcam", "camSlime": "vcam"}],
      "children": [{"name": "vcam", "components": [{"type": "VirtualCamera"}]}]})",
                          "bare rig");
  // Cleared after the rigs are swapped, so that errors count only from the state changes and the
  // shake on.
  log.Clear();
  for (States s : {States::Home, States::SelectPower, States::Playing, States::Win}) game().SetState(s);
  cam().CamShake();
  Frames(30);
  EXPECT_TRUE(log.texts(platform::LogLevel::Error).empty());
}

TEST_F(CamTest, AWorldCanvasFacesTheRenderingCameraEveryFrame) {
  StartGame();
  platform::GameObject* label = engine->InstantiateJson(
      R"({"name": "Label", "components": [{"type": "Canvas", "renderMode": 2}, {"type": "WorldCamFront"}]})", "label");
  platform::Transform& camera = cam().qvCamera->transform();
  EXPECT_EQ(label->GetComponent<platform::Canvas>()->worldCamera.get(),
            static_cast<platform::Component*>(cam().qvCamera.get()));
  EXPECT_LT(platform::Quat::Angle(label->transform().rotation(), camera.rotation()), 0.01f);
  // The label must follow the turned camera. The last check makes sure that the camera left its
  // pitch of 50 degrees, since two rotations that both stood still would match as well.
  cam().vcam->transform().SetRotation(platform::Quat::Euler(60, 30, 0));
  Frames(2);
  EXPECT_LT(platform::Quat::Angle(label->transform().rotation(), camera.rotation()), 0.01f);
  EXPECT_GT(platform::Quat::Angle(camera.rotation(), platform::Quat::Euler(50, 0, 0)), 5.f);
}

// Each frame adds sin(real seconds since start) x rotate_amount to the yaw; the tilt and roll of the object stay.
TEST_F(CamTest, TheWobbleSwingsTheYawByTheSineOfRealTime) {
  StartHub();
  platform::GameObject* wobble = engine->InstantiateJson(
      R"({"name": "Wobble", "rotation": [10, 30, 5], "components": [{"type": "scr_camera", "rotate_amount": 20}]})",
      "wobble");
  ASSERT_NE(wobble, nullptr);
  float yaw = 30.f;
  // The expected yaw is summed frame by frame with no factor for the frame's length: at 0.5 s one
  // frame adds sin(0.5) x 20, about 9.6 degrees. Orientations are compared, so full turns in the
  // sum do not matter.
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    yaw += std::sin(platform::Time::realtimeSinceStartup()) * 20.f;
  }
  EXPECT_GT(platform::Time::realtimeSinceStartup(), 1.f);  // past the first swing's turn
  EXPECT_LT(platform::Quat::Angle(wobble->transform().rotation(), platform::Quat::Euler(10.f, yaw, 5.f)), 0.05f);
}

}  // namespace
}  // namespace Qorvin::test
