// The shine over a button: hidden until each sweep starts, a linear sweep along world x, then hidden and back to
// the start for the next one, for as long as it lives. The sweep's length is in the button's units.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/screens/ShinyButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/game/screens/ScreenSceneTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

class ShinyButtonTest : public platform::test::EngineTest {
 protected:
  // A shine at world x = 10 on a button scaled by `scale`, sweeping 100 of the button's units to the right in
  // 0.5 s after a wait of `delay` seconds.
  platform::GameObject& Shine(float delay, float scale) {
    auto& button = platform::GameObject::Create("Button");
    button.transform().SetLocalScale({scale, scale, 1.f});
    auto& o = platform::GameObject::Create("Shine");
    o.transform().SetParent(&button.transform(), false);
    o.transform().SetPosition({10.f, 5.f, 0.f});
    o.SetActive(false);
    auto* shine = o.AddComponent<Qorvin::ShinyButton>();
    shine->duration = 0.5f;
    shine->endValue = 100.f;
    shine->delay = delay;
    o.SetActive(true);
    return o;
  }
};

TEST_F(ShinyButtonTest, SweepsAfterEachDelayAndShowsOnlyWhileMoving) {
  struct Check {
    double at;  // seconds since the shine was created
    bool shown;
    float x;  // world x
  };
  struct Case {
    float delay, scale;
    std::vector<Check> checks;
    float laterScale = 0.f;  // the button's scale right after the shine started, as a canvas laid out later
  };
  const Case cases[] = {
      {0.25f,
       1.f,
       {{0.0, false, 10.f}, {0.2, false, 10.f}, {0.5, true, 60.f}, {0.85, false, 10.f}, {1.25, true, 60.f}}},
      // No wait between sweeps: it is back on the way at once.
      {0.f, 1.f, {{0.25, true, 60.f}, {0.55, true, 20.f}, {1.75, true, 60.f}}},
      // A button drawn twice as large: the sweep runs twice as far in the world.
      {0.25f, 2.f, {{0.5, true, 110.f}}},
      // Scaled after the shine started: the sweep stays on the button.
      {0.25f, 1.f, {{0.0, false, 20.f}, {0.5, true, 120.f}}, 2.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", scale " << c.scale);
    platform::GameObject& o = Shine(c.delay, c.scale);
    if (c.laterScale > 0.f) o.transform().parent()->SetLocalScale({c.laterScale, c.laterScale, 1.f});
    const float y = o.transform().position().y;  // a sweep runs across, never up or down
    double now = 0.0;
    for (const Check& check : c.checks) {
      SCOPED_TRACE(check.at);
      Seconds(check.at - now);
      now = check.at;
      EXPECT_EQ(o.activeSelf(), check.shown);
      EXPECT_NEAR(o.transform().position().x, check.x, 4.f);
      EXPECT_FLOAT_EQ(o.transform().position().y, y);
    }
    platform::Destroy(&o.transform().parent()->gameObject());
    Frames(1);
  }
}

class PlayShineTest : public Qorvin::test::ScreenSceneTest {};

// The home screen's Play button carries a shine that crosses it from edge to edge and never leaves it, on the
// reference screen and on one half its size (the canvas scaled down).
TEST_F(PlayShineTest, TheShineCrossesThePlayButtonAndStaysOnIt) {
  for (int width : {1080, 540}) {
    SCOPED_TRACE(width);
    platform::Screen::SetSize(width, width * 16 / 9);
    BuildScene();
    Frames(1);
    platform::GameObject* shine = Find("Canvas/MenuHome/bPlay/Shine");
    ASSERT_NE(shine, nullptr);
    ASSERT_NE(shine->GetComponent<Qorvin::ShinyButton>(), nullptr);
    const auto button = platform::RectTransform::Of(shine->transform().parent()->gameObject())->GetWorldCorners();
    float left = 1e9f, right = -1e9f;
    int shown = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
      Frames(1);
      if (!shine->activeInHierarchy()) continue;
      ++shown;
      for (const platform::Vector3& c : platform::RectTransform::Of(*shine)->GetWorldCorners()) {
        EXPECT_GE(c.x, button[0].x - 0.5f);
        EXPECT_LE(c.x, button[2].x + 0.5f);
        EXPECT_GE(c.y, button[0].y - 0.5f);
        EXPECT_LE(c.y, button[2].y + 0.5f);
        left = std::min(left, c.x);
        right = std::max(right, c.x);
      }
    }
    EXPECT_GT(shown, 0);
    // Edge to edge: within a tenth of the button's width of either side.
    const float span = button[2].x - button[0].x;
    EXPECT_LT(left - button[0].x, span * 0.1f);
    EXPECT_LT(button[2].x - right, span * 0.1f);
    platform::Destroy(root);
    Frames(1);
  }
}

}  // namespace
