#pragma once
// PNG files for textures (libpng stays inside the ui module). Pixel rows are bottom row first.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Texture2D.h"

namespace platform::detail {

// Width and height from the header alone; false when the file is no PNG.
bool ReadPngSize(const std::string& file, int& width, int& height);
bool DecodePng(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<Color32>& pixels,
               std::string& error);
bool ReadFileBytes(const std::string& file, std::vector<uint8_t>& bytes);
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<Color32>& pixels);

}  // namespace platform::detail
