#pragma once
// A sprite drawn in a rect, tinted by its colour; a filled image shows only fillAmount of itself.

#include <memory>

#include "platform/ui/Graphic.h"

namespace platform {

class Sprite;

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
  float fillAmount() const { return _fillAmount; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount);

  Type type = Type::Simple;  // "imageType" in templates
  FillMethod fillMethod = FillMethod::Radial360;
  // Which edge or corner the fill starts from (0 is left, bottom or the bottom-left corner).
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // The rect takes the sprite's size in pixels.
  void SetNativeSize();

  void Fields(FieldVisitor& v) override;

 private:
  std::shared_ptr<Sprite> _sprite;
  float _fillAmount = 1.f;
};

}  // namespace platform
