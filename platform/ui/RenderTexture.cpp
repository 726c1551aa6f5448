/*
 * Keeps off-screen pixel buffers in a pool that owns them and remembers which target is active.
 * GetTemporary hands out raw pointers that stay valid until ReleaseTemporary destroys the target.
 * Texture2D::ReadPixels reads the shared active pointer, so SetActive has to come before that
 * read.
 */
#include "platform/ui/RenderTexture.h"

#include <algorithm>
#include <memory>

namespace platform {

namespace {
// Holding unique_ptrs keeps each target at its address when the vector grows, so pointers already
// handed out stay valid.
std::vector<std::unique_ptr<RenderTexture>>& Pool() {
  static std::vector<std::unique_ptr<RenderTexture>> pool;
  return pool;
}
RenderTexture* gActive = nullptr;
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height)) {}

RenderTexture* RenderTexture::GetTemporary(int width, int height) {
  Pool().push_back(std::make_unique<RenderTexture>(width, height));
  return Pool().back().get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* target) {
  if (!target) return;
  // Without this, ReadPixels would follow a pointer to a destroyed target.
  if (gActive == target) gActive = nullptr;
  auto& pool = Pool();
  pool.erase(std::remove_if(pool.begin(), pool.end(), [target](const auto& p) { return p.get() == target; }),
             pool.end());
}

int RenderTexture::temporaryCount() { return static_cast<int>(Pool().size()); }

RenderTexture* RenderTexture::active() { return gActive; }
void RenderTexture::SetActive(RenderTexture* target) { gActive = target; }

void RenderTexture::Blit(const Texture2D& source, RenderTexture& target) {
  const std::vector<Color32>& src = source.RawPixels();
  const int sw = source.width(), sh = source.height();
  for (int y = 0; y < target._height; ++y)
    for (int x = 0; x < target._width; ++x) {
      // Integer scaling picks the source column: from 4 pixels to 2, x = 1 gives 1 * 4 / 2 = 2, so
      // columns 0 and 2 are copied.
      const int sx = std::min(sw - 1, x * sw / target._width);
      const int sy = std::min(sh - 1, y * sh / target._height);
      target._pixels[static_cast<size_t>(y) * static_cast<size_t>(target._width) + static_cast<size_t>(x)] =
          src[static_cast<size_t>(sy) * static_cast<size_t>(sw) + static_cast<size_t>(sx)];
    }
}

}  // namespace platform
