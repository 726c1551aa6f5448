/*
 * Reads and writes PNG data through libpng's simplified API, with pixels as four bytes each in
 * RGBA order. ReadPngSize looks only at the first bytes of a file, while DecodePng works on a
 * whole file already in memory. Both directions flip the rows, so decoding what EncodePng wrote
 * gives the rows back in their old order.
 */
#include "platform/ui/detail/PngCodec.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace platform::detail {

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Shifts give the same result whatever the byte order of the machine: 00 00 01 2C is 256 + 44 =
// 300.
uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

bool ReadPngSize(const std::string& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, so width starts at byte
  // 16 and height at 20. A shorter file fails the read.
  uint8_t head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  const uint32_t w = BigEndian32(head + 16), h = BigEndian32(head + 20);
  // More than 65536 pixels a side is a damaged header: decoding it would ask for gigabytes.
  if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool ReadFileBytes(const std::string& file, std::vector<uint8_t>& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // An empty file is no failure: it gives empty bytes and true.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool DecodePng(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<Color32>& pixels,
               std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE depends on the format as well as the size, so the format must be set before
  // this line.
  std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // PNG rows run top to bottom; textures keep row 0 at the bottom.
  for (int y = 0; y < height; ++y) {
    // With height 3, y = 0 copies file row 2. The copy needs Color32 to be exactly four bytes in
    // r, g, b, a order.
    const uint8_t* row = buffer.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
    std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(width)], row, static_cast<size_t>(width) * 4);
  }
  return true;
}

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<Color32>& pixels) {
  std::vector<uint8_t> out;
  // An empty vector is the failure result, here and below. The pixel count must match exactly, as
  // the row copies index by width and height.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return out;
  std::vector<uint8_t> buffer(pixels.size() * 4);
  for (int y = 0; y < height; ++y)
    std::memcpy(buffer.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4,
                &pixels[static_cast<size_t>(y) * static_cast<size_t>(width)], static_cast<size_t>(width) * 4);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed. The second call writes and sets size
  // to the bytes used, to which the vector is then cut.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, buffer.data(), 0, nullptr)) return out;
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, buffer.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

}  // namespace platform::detail
