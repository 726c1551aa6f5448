#pragma once
// A picture in memory: width x height pixels, row 0 at the bottom. Textures made in code are readable; textures
// loaded from PNG files (resource kind "Texture2D", files *.png) are not, as on the device: copy them through a
// render target (RenderTexture.h) to read their pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"

namespace platform {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};
Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);

struct Rect;

class Texture2D : public Resource {
 public:
  // A readable texture, every pixel clear.
  Texture2D(int width, int height);
  // A loaded texture: its size is known, its pixels are decoded from file on first use.
  static std::shared_ptr<Texture2D> FromFile(const std::string& file, int width, int height);

  int width() const { return _width; }
  int height() const { return _height; }
  bool isReadable() const { return _readable; }
  void SetReadable(bool readable) { _readable = readable; }

  // Pixel access (coordinates are clamped to the texture). Unreadable textures log an error and read clear.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  std::vector<Color> GetPixels() const;
  // Row by row from the bottom; the size must match.
  void SetPixels(const std::vector<Color>& pixels);
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(const std::vector<Color32>& pixels);

  // Hands the pixels to the graphics device; the counter lets the renderer tell a texture changed.
  void Apply() { ++_uploadCount; }
  int uploadCount() const { return _uploadCount; }

  // Copies a rect of the active render target into this texture at (destX, destY).
  void ReadPixels(const Rect& source, int destX, int destY);

  // PNG bytes of the pixels (empty on failure); LoadImage replaces size and pixels from PNG bytes.
  std::vector<uint8_t> EncodeToPNG() const;
  bool LoadImage(const std::vector<uint8_t>& png);

  // Pixels as stored, without the readable check (render targets and the renderer use this).
  const std::vector<Color32>& RawPixels() const;

 private:
  void Decode() const;
  bool CheckReadable() const;

  int _width = 0, _height = 0;
  bool _readable = true;
  int _uploadCount = 0;
  mutable std::vector<Color32> _pixels;
  mutable std::string _file;  // pending decode
};

}  // namespace platform
