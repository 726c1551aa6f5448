#include "platform/render/detail/Pictures.h"

#include <cstdint>

#include "platform/engine/Resources.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"

namespace platform::detail {

bool PictureOf(const Sprite& sprite, Picture& picture) {
  const Texture2D* texture = sprite.texture().get();
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return false;
  picture = Picture{};
  // A loaded texture nobody changed is still its file; anything else is drawn from its pixels.
  if (!texture->path().empty() && texture->uploadCount() <= 1 && !texture->isReadable())
    picture.file = Resources::ResolveFile(texture->path(), {".png"});
  if (picture.file.empty()) {
    const auto& pixels = texture->RawPixels();
    if (pixels.size() != static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height())) return false;
    static_assert(sizeof(Color32) == 4, "pixels are uploaded as bytes");
    picture.rgba = reinterpret_cast<const uint8_t*>(pixels.data());
    picture.width = texture->width();
    picture.height = texture->height();
    picture.bottomRowFirst = true;
    picture.key = reinterpret_cast<uintptr_t>(texture);
    picture.version = static_cast<uint64_t>(texture->uploadCount());
  }
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  const Rect& r = sprite.rect();
  // Sprite rects count rows from the bottom; pictures from the top.
  picture.uv = {r.x / w, 1.f - (r.y + r.height) / h, (r.x + r.width) / w, 1.f - r.y / h};
  return true;
}

}  // namespace platform::detail
