/*
 * Builds a sprite that shares ownership of its texture; a pixelsPerUnit of zero or less becomes
 * 100, so the stored scale stays positive.
 */
#include "platform/ui/Sprite.h"

#include "platform/ui/Texture2D.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->_texture = std::move(texture);
  s->_rect = rect;
  s->_pivot = pivot;
  s->_pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
  return s;
}

}  // namespace platform
