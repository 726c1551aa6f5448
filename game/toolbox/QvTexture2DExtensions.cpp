/*
 * Copies textures and replaces colours in them. Duplicate and ReplaceColor work on pixel arrays
 * read from the texture and leave the upload to the caller, while DuplicateReadable draws the
 * source into a temporary render target and reads it back, so it does not need readable pixels.
 */
#include "game/toolbox/QvTexture2DExtensions.h"

#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/RenderTexture.h"
#include "platform/ui/Texture2D.h"

namespace {

// Colours compare as equal when they are this close, so a float colour matches the 8-bit pixel it came from.
bool SameColor(const platform::Color& a, const platform::Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // One 8-bit step is 1/255, about 0.0039, and its square is about 0.000015, far above the limit,
  // so neighbouring shades stay distinct.
  return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

}  // namespace

std::shared_ptr<platform::Texture2D> QvTexture2DExtensions::Duplicate(const platform::Texture2D& that) {
  auto copy = std::make_shared<platform::Texture2D>(that.width(), that.height());
  // An unreadable source has already said so; the copy stays clear.
  if (const std::vector<platform::Color32> pixels = that.GetPixels32(); !pixels.empty()) copy->SetPixels32(pixels);
  return copy;
}

void QvTexture2DExtensions::ReplaceColor(platform::Texture2D& that, const platform::Color& color,
                                         const platform::Color& replacement) {
  std::vector<platform::Color> pixels = that.GetPixels();
  // Nothing was read, so the texture is left as it is.
  if (pixels.empty()) return;
  for (platform::Color& pixel : pixels)
    if (SameColor(pixel, color)) pixel = replacement;
  that.SetPixels(pixels);
}

std::shared_ptr<platform::Texture2D> QvTexture2DExtensions::DuplicateReadable(const platform::Texture2D& that) {
  platform::RenderTexture* target = platform::RenderTexture::GetTemporary(that.width(), that.height());
  platform::RenderTexture::Blit(that, *target);
  platform::RenderTexture* previous = platform::RenderTexture::active();
  // ReadPixels takes its pixels from the active render target, so the temporary one must be active
  // first.
  platform::RenderTexture::SetActive(target);
  auto readable = std::make_shared<platform::Texture2D>(that.width(), that.height());
  readable->ReadPixels(platform::Rect{0.f, 0.f, static_cast<float>(that.width()), static_cast<float>(that.height())}, 0,
                       0);
  readable->Apply();
  // The former target is restored before the temporary one is released, so that a released target
  // is not left active.
  platform::RenderTexture::SetActive(previous);
  platform::RenderTexture::ReleaseTemporary(target);
  return readable;
}
