#pragma once
// Off-screen render targets, as far as copying textures needs them: take a temporary one, draw a texture into it,
// make it active, read it back into a texture with ReadPixels, release it.

#include <vector>

#include "platform/ui/Texture2D.h"

namespace platform {

class RenderTexture {
 public:
  RenderTexture(int width, int height);

  int width() const { return _width; }
  int height() const { return _height; }
  std::vector<Color32>& pixels() { return _pixels; }
  const std::vector<Color32>& pixels() const { return _pixels; }

  // A target from the pool, alive until ReleaseTemporary.
  static RenderTexture* GetTemporary(int width, int height);
  static void ReleaseTemporary(RenderTexture* target);
  static int temporaryCount();

  // The target ReadPixels reads from; null is the screen (which reads clear headless).
  static RenderTexture* active();
  static void SetActive(RenderTexture* target);

  // Draws source over the whole target (nearest pixel when the sizes differ); works on unreadable textures too.
  static void Blit(const Texture2D& source, RenderTexture& target);

 private:
  int _width, _height;
  std::vector<Color32> _pixels;
};

}  // namespace platform
