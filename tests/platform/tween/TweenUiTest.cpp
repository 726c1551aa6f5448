/*
 * Runs tweens on UI components over counted frames and checks the values, callbacks and counts
 * they give. A test creates bare components through the fixture, starts a tween, steps time with
 * Frames, then reads the component back. The arithmetic takes 60 frames to a second, so a tween of
 * 0.35 s lasts 21 frames.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenUi.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

class TweenUiTest : public EngineTest {
 protected:
  TweenUiTest() { RegisterUiTypes(); }
  template <class T>
  T& Make(const char* name) {
    return *GameObject::Create(name).AddComponent<T>();
  }
};

TEST_F(TweenUiTest, ColourThenFillCountdownAndKillWithoutCompleting) {
  Image& button = Make<Image>("Button");
  Image& fill = Make<Image>("Fill");
  fill.SetFillAmount(0.f);
  const Color green{0.f, 1.f, 4.f / 255.f, 1.f};
  // A power button: turns green, snaps back to white, then counts its fill down.
  Tweens::ColorTo(button, green, 0.35f).OnComplete([&] {
    // The callback has to run after the tween's last green value is written, or that write would
    // cover the white.
    button.SetColor(Color::white());
    fill.SetFillAmount(1.f);
    Tweens::FillAmount(fill, 0.f, 0.5f).SetEase(Ease::Linear);
  });
  // 20 frames stop one short of the 21, so the callback has not yet touched the fill.
  Frames(20);
  EXPECT_GT(button.color().b, 0.f);  // on its way to green
  EXPECT_EQ(fill.fillAmount(), 0.f);
  // Frame 21 completes the colour; frame 22 takes the countdown's first step, to 29/30 or about
  // 0.97.
  Frames(2);
  EXPECT_EQ(button.color(), Color::white());
  EXPECT_GT(fill.fillAmount(), 0.9f);
  Frames(15);  // 16 of the 30 frames of the countdown
  EXPECT_NEAR(fill.fillAmount(), 0.47f, 0.02f);

  Tweens::ColorTo(button, green, 0.35f).OnComplete([&] { FAIL() << "a killed tween completed"; });
  Frames(5);
  EXPECT_EQ(Tweens::Kill(button), 1);
  // 21 of the 30 countdown frames have run, so the fill tween is still there to be counted.
  EXPECT_EQ(Tweens::Kill(fill), 1);
  const float left = fill.fillAmount();
  Frames(30);
  EXPECT_EQ(fill.fillAmount(), left);
  EXPECT_LT(button.color().r, 1.f);
  EXPECT_GT(button.color().r, 0.f);
}

TEST_F(TweenUiTest, CounterWritesWholeNumbersWithOrWithoutGrouping) {
  Text& grouped = Make<Text>("Grouped");
  Text& plain = Make<Text>("Plain");
  Tweens::Counter(grouped, 0, 1234, 1.f, true);
  Tweens::Counter(plain, 0, 1234, 1.f);
  Frames(2);
  EXPECT_NE(grouped.text(), "");
  EXPECT_EQ(Tweens::Complete(grouped), 1);
  EXPECT_EQ(grouped.text(), "1,234");
  Frames(61);
  EXPECT_EQ(plain.text(), "1234");
}

TEST_F(TweenUiTest, SliderValueTellsListenersAndLoopsBackAndForth) {
  Slider& slider = Make<Slider>("Slider");
  slider.SetMaxValue(2.f);
  int changes = 0;
  slider.onValueChanged.AddListener([&](float) { ++changes; });
  // The value reaches 1 in 60 frames and is halfway back after 30 more, hence 0.5. With -1 loops
  // the tween is still running when it is killed.
  Tweens::SliderValue(slider, slider.maxValue() / 2.f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Frames(90);
  EXPECT_NEAR(slider.value(), 0.5f, 0.03f);
  EXPECT_GT(changes, 60);
  EXPECT_EQ(Tweens::Kill(slider.gameObject()), 1);
}

TEST_F(TweenUiTest, TextScaleTargetsTheTextSoCompletingTheTextReachesIt) {
  Text& label = Make<Text>("Label");
  label.transform().SetLocalScale(Vector3{1.3f});
  Tweens::Scale(label, 1.f, 0.2f).SetEase(Ease::OutSine);
  Frames(3);
  EXPECT_EQ(Tweens::Complete(label), 1);
  EXPECT_EQ(label.transform().localScale(), Vector3{1.f});
  Tweens::FadeTo(label, 0.f, 0.5f);
  Frames(31);
  EXPECT_EQ(label.color().a, 0.f);
  EXPECT_EQ(label.color().r, 1.f);
}

}  // namespace
}  // namespace platform::test
