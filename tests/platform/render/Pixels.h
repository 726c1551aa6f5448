#pragma once
// Frames and screenshots as pixels the window tests can ask about.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Texture2D.h"

namespace platform::test {

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first

  Color32 At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  // A UI point: origin at the bottom left.
  Color32 AtUi(float x, float y) const { return At(static_cast<int>(x), height - 1 - static_cast<int>(y)); }

  static bool Near(const Color32& a, const Color32& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  // The share of the pixels of a UI rect (a pixel's margin left out) that are near a colour.
  double ShareNear(const Rect& r, const Color32& c, int tolerance = 4) const {
    int inside = 0, near = 0;
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.y + r.height) - 1; ++y)
      for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.x + r.width) - 1; ++x) {
        ++inside;
        if (Near(AtUi(static_cast<float>(x), static_cast<float>(y)), c, tolerance)) ++near;
      }
    return inside ? static_cast<double>(near) / inside : 0.0;
  }
  size_t DistinctColors() const {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
      seen.insert(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
    return seen.size();
  }
};

// Decodes a PNG file with the UI module's own reader.
inline bool LoadPng(const std::string& file, Pixels& out) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Texture2D t(1, 1);
  if (bytes.empty() || !t.LoadImage(bytes)) return false;
  out.width = t.width();
  out.height = t.height();
  out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  const auto px = t.GetPixels32();  // bottom row first
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const Color32& c =
          px[static_cast<size_t>(out.height - 1 - y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)];
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4;
      out.rgba[i] = c.r;
      out.rgba[i + 1] = c.g;
      out.rgba[i + 2] = c.b;
      out.rgba[i + 3] = c.a;
    }
  return true;
}

}  // namespace platform::test
