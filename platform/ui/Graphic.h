#pragma once
// Base of everything a canvas draws: a colour, whether it takes taps, and its rect.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  const Color& color() const { return _color; }
  void SetColor(const Color& c) { _color = c; }
  // Tint the controls put on top of the colour (a pressed button, a toggle's check mark); white leaves it.
  const Color& rendererColor() const { return _rendererColor; }
  void SetRendererColor(const Color& c) { _rendererColor = c; }
  // What is drawn: colour times the tint.
  Color effectiveColor() const;

  // False lets taps pass through to what lies below.
  bool raycastTarget = true;

  // The object's rect (added on first use); null on templates.
  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) this object, or null.
  Canvas* canvas() const;

  void Awake() override;
  void Fields(FieldVisitor& v) override;

 private:
  Color _color = Color::white();
  Color _rendererColor = Color::white();
};

}  // namespace platform
