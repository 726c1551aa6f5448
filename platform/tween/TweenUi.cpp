/*
 * Builds tweens for UI elements by giving Tweens::To a getter and a setter. The getter runs once,
 * when the tween starts, so a delayed tween sets out from the value the element has by then; the
 * setter runs at each update. Both hold a Ref and test it first, so neither touches a destroyed
 * element.
 */
#include "platform/tween/TweenUi.h"

#include <cmath>
#include <memory>

#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform::Tweens {

Tween ColorTo(Graphic& graphic, const Color& to, float duration) {
  Ref<Graphic> ref(graphic);
  return To(
      graphic, [ref] { return ref ? ref->color() : Color::white(); },
      [ref](const Color& c) {
        if (ref) ref->SetColor(c);
      },
      to, duration);
}

Tween FadeTo(Graphic& graphic, float alpha, float duration) {
  Ref<Graphic> ref(graphic);
  return To(
      graphic, [ref] { return ref ? ref->color().a : 1.f; },
      [ref](float a) {
        if (!ref) return;
        // The colour is read again at each update and only its alpha replaced, so red, green or
        // blue changed meanwhile by other code is kept.
        Color c = ref->color();
        c.a = a;
        ref->SetColor(c);
      },
      alpha, duration);
}

Tween FillAmount(Image& image, float to, float duration) {
  Ref<Image> ref(image);
  return To(
      image, [ref] { return ref ? ref->fillAmount() : 0.f; },
      [ref](float v) {
        if (ref) ref->SetFillAmount(v);
      },
      to, duration);
}

Tween SliderValue(Slider& slider, float to, float duration) {
  Ref<Slider> ref(slider);
  return To(
      slider, [ref] { return ref ? ref->value() : 0.f; },
      [ref](float v) {
        if (ref) ref->SetValue(v);
      },
      to, duration);
}

Tween Scale(TextBase& text, float to, float duration) {
  Ref<TextBase> ref(text);
  return To(
      text, [ref] { return ref ? ref->transform().localScale() : Vec3::one; },
      [ref](const Vector3& s) {
        if (ref) ref->transform().SetLocalScale(s);
      },
      Vector3{to, to, to}, duration);
}

Tween Counter(TextBase& text, int from, int to, float duration, bool thousands) {
  Ref<TextBase> ref(text);
  // The callback as last argument picks the overload from Tweens.h, which counts and rounds; only
  // the formatting is done here.
  return Counter(text, from, to, duration, [ref, thousands](int v) {
    if (ref) ref->SetText(NumberFormat::ToString(v, thousands ? "N0" : ""));
  });
}

}  // namespace platform::Tweens
