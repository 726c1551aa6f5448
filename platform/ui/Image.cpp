/*
 * Keeps the fill amount within 0 to 1 and sizes the rect to its sprite on request.
 */
#include "platform/ui/Image.h"

#include "platform/engine/Fields.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace platform {

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  if (!_sprite) return;
  // Templates have no rect, so there is nothing to size.
  if (RectTransform* rt = rectTransform()) rt->SetSizeDelta(_sprite->rect().size());
}

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("sprite", _sprite);
  v("imageType", type);  // "type" names the component itself in templates
  v("fillMethod", fillMethod);
  v("fillAmount", _fillAmount);
  v("fillOrigin", fillOrigin);
  v("fillClockwise", fillClockwise);
  v("preserveAspect", preserveAspect);
  // A loaded value skips SetFillAmount, so it is clamped here.
  _fillAmount = Mathf::Clamp01(_fillAmount);
}

}  // namespace platform
