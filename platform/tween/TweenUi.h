#pragma once
// Tweens of UI elements. Each targets the element itself, so Tweens::Kill(image) or Tweens::Complete(text)
// reach them (and Tweens::Kill of the element's object does too).
//
//   Tweens::ColorTo(*imageButton, activatedColor, 0.35f).OnComplete([this] { ... });
//   Tweens::FillAmount(*imageButtonFill, 0.f, timerEffect - 0.35f).SetEase(Ease::Linear);
//   Tweens::Counter(*tTimer, timeBeforeDeactivation, 0, timeBeforeDeactivation, true).SetEase(Ease::Linear);

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace platform {
class Graphic;
class Image;
class Slider;
class TextBase;
}  // namespace platform

namespace platform::Tweens {

// Colour of an image or a text (all four channels).
Tween ColorTo(Graphic& graphic, const Color& to, float duration);
// Alpha only.
Tween FadeTo(Graphic& graphic, float alpha, float duration);
// Fill amount of a filled image (0 to 1).
Tween FillAmount(Image& image, float to, float duration);
// A slider's value (listeners hear each change, as from any other set).
Tween SliderValue(Slider& slider, float to, float duration);
// Uniform scale of a text's transform, targeting the text.
Tween Scale(TextBase& text, float to, float duration);
// A whole-number counter written into a text, rounded to the nearest whole number: "1,234" with
// thousands grouped, "1234" without.
Tween Counter(TextBase& text, int from, int to, float duration, bool thousands = false);

}  // namespace platform::Tweens
