/*
 * Multiplies a graphic's own colour with the tint of its control and finds its rect and canvas
 * through the object.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Channel by channel, alpha included: alpha 0.5 under a tint alpha of 0.5 draws at 0.25.
Color Graphic::effectiveColor() const {
  return {_color.r * _rendererColor.r, _color.g * _rendererColor.g, _color.b * _rendererColor.b,
          _color.a * _rendererColor.a};
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

void Graphic::Fields(FieldVisitor& v) {
  v("color", _color);
  v("raycastTarget", raycastTarget);
}

}  // namespace platform
