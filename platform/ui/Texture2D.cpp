/*
 * Stores pixels as bytes and converts them to and from float colours on access. A texture from
 * FromFile holds a file name and a size but no pixels until Decode runs, so methods that index the
 * pixels decode first. Public pixel methods other than RawPixels and LoadImage pass CheckReadable
 * first, which logs an error and refuses. Writes leave the upload counter alone; Apply moves it.
 */
#include "platform/ui/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RenderTexture.h"
#include "platform/ui/detail/PngCodec.h"

namespace platform {

Color32 ToColor32(const Color& c) {
  // Rounds rather than truncates: 0.5 * 255 = 127.5 is stored as 128.
  const auto b = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color ToColor(const Color32& c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

Texture2D::Texture2D(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height)) {}

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::string& file, int width, int height) {
  // Made 1 x 1 and then emptied, so no buffer of the real size is allocated at load.
  auto t = std::make_shared<Texture2D>(1, 1);
  t->_width = width;
  t->_height = height;
  t->_pixels.clear();
  t->_file = file;
  t->_readable = false;
  t->_uploadCount = 1;
  return t;
}

void Texture2D::Decode() const {
  if (_file.empty()) return;
  // The name is taken and cleared before the attempt, so the file is tried once: a failure is
  // logged a single time and the clear pixels then stand.
  const std::string file = std::move(_file);
  _file.clear();
  std::vector<uint8_t> bytes;
  std::string error = "the file cannot be read";
  int w = 0, h = 0;
  std::vector<Color32> px;
  if (detail::ReadFileBytes(file, bytes) && detail::DecodePng(bytes, w, h, px, error)) {
    // Callers may already have used the size given at load, so a file with other dimensions is
    // refused rather than resizing the texture.
    if (w == _width && h == _height) {
      _pixels = std::move(px);
      return;
    }
    error = "its size changed since it was loaded";
  }
  Log::Error(file + ": could not decode the PNG (" + error + ")");
  // Fills the full size even on failure, so indexing by width and height stays in range.
  _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color32{});
}

const std::vector<Color32>& Texture2D::RawPixels() const {
  Decode();
  return _pixels;
}

bool Texture2D::CheckReadable() const {
  if (_readable) return true;
  Log::Error("Texture '" + name() + "' is not readable");
  return false;
}

Color Texture2D::GetPixel(int x, int y) const {
  if (!CheckReadable()) return Color::clear();
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  return ToColor(RawPixels()[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (!CheckReadable()) return;
  // Writes outside the texture are dropped, where GetPixel clamps to the nearest edge pixel.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  Decode();
  _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = ToColor32(c);
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out;
  if (!CheckReadable()) return out;
  out.reserve(RawPixels().size());
  for (const Color32& p : RawPixels()) out.push_back(ToColor(p));
  return out;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
  if (!CheckReadable()) return;
  if (pixels.size() != static_cast<size_t>(_width) * static_cast<size_t>(_height)) {
    Log::Error("Texture '" + name() + "': SetPixels needs " + std::to_string(_width * _height) + " pixels");
    return;
  }
  Decode();
  for (size_t i = 0; i < pixels.size(); ++i) _pixels[i] = ToColor32(pixels[i]);
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!CheckReadable()) return {};
  return RawPixels();
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (!CheckReadable()) return;
  if (pixels.size() != static_cast<size_t>(_width) * static_cast<size_t>(_height)) {
    Log::Error("Texture '" + name() + "': SetPixels32 needs " + std::to_string(_width * _height) + " pixels");
    return;
  }
  // Needed even before a full overwrite, because it clears the pending file; otherwise the next
  // RawPixels would decode that file over the new pixels.
  Decode();
  _pixels = pixels;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
  if (!CheckReadable()) return;
  Decode();
  const RenderTexture* rt = RenderTexture::active();
  // The casts cut fractions: a source x of 2.7 starts at column 2.
  const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = destX + x, dy = destY + y, rx = sx + x, ry = sy + y;
      if (dx < 0 || dy < 0 || dx >= _width || dy >= _height) continue;
      // Stays clear when no target is active or the source pixel lies outside it: a source
      // starting at x = -1 writes clear into the first column copied.
      Color32 c{};
      if (rt && rx >= 0 && ry >= 0 && rx < rt->width() && ry < rt->height())
        c = rt->pixels()[static_cast<size_t>(ry) * static_cast<size_t>(rt->width()) + static_cast<size_t>(rx)];
      _pixels[static_cast<size_t>(dy) * static_cast<size_t>(_width) + static_cast<size_t>(dx)] = c;
    }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  if (!CheckReadable()) return {};
  return detail::EncodePng(_width, _height, RawPixels());
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& png) {
  int w = 0, h = 0;
  std::vector<Color32> px;
  std::string error;
  if (!detail::DecodePng(png, w, h, px, error)) {
    Log::Error("Texture '" + name() + "': could not decode the PNG (" + error + ")");
    return false;
  }
  // Drops a pending file so it cannot replace the new pixels later. A failed decode has already
  // returned, leaving size and pixels as they were.
  _file.clear();
  _width = w;
  _height = h;
  _pixels = std::move(px);
  return true;
}

}  // namespace platform
