#pragma once
// A rect of a texture drawn by images. PNG files are sprites (resource kind "Sprite", files *.png): the whole
// file, pivot at the centre, 100 pixels per unit.

#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Texture2D;

class Sprite : public Resource {
 public:
  // pivot is relative to the rect: (0.5, 0.5) is its centre.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                        float pixelsPerUnit = 100.f);

  const std::shared_ptr<Texture2D>& texture() const { return _texture; }
  const Rect& rect() const { return _rect; }
  const Vector2& pivot() const { return _pivot; }
  float pixelsPerUnit() const { return _pixelsPerUnit; }

 private:
  std::shared_ptr<Texture2D> _texture;
  Rect _rect;
  Vector2 _pivot{0.5f, 0.5f};
  float _pixelsPerUnit = 100.f;
};

}  // namespace platform
