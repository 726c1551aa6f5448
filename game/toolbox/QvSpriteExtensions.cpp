/*
 * Copies a sprite together with its pixels, using the texture copy from QvTexture2DExtensions.
 */
#include "game/toolbox/QvSpriteExtensions.h"

#include "game/toolbox/QvTexture2DExtensions.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"

std::shared_ptr<platform::Sprite> QvSpriteExtensions::Duplicate(const platform::Sprite& that) {
  if (!that.texture()) return nullptr;
  std::shared_ptr<platform::Texture2D> texture = QvTexture2DExtensions::Duplicate(*that.texture());
  // The rect spans the full texture, so a sprite cut from an atlas gives a copy showing the whole
  // atlas.
  const platform::Rect whole{0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return platform::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f});
}
