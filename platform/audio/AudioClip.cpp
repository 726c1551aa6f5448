/*
 * Describes audio clips by channel count, sample rate and length without decoding their sound.
 * FromFile chooses a header reader by file suffix, and ReadWav or ReadOgg fetches small ranges
 * through ReadRange and fills the clip's fields. Lengths are counted in samples per channel, which
 * length() divides by the rate to get seconds. Create makes a clip from given numbers, with no
 * file behind it.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform {

namespace {

uint32_t LE32(const uint8_t* p) {
  // Each byte is widened before shifting; otherwise the top one would be shifted as a signed int.
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t LE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int64_t LE64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<int64_t>(v);
}

std::vector<uint8_t> ReadRange(std::ifstream& in, std::streamoff from, std::streamoff count) {
  std::vector<uint8_t> out(static_cast<size_t>(count));
  // An earlier read that hit the end of the file leaves its error flags set, and reads would keep
  // failing until they are cleared.
  in.clear();
  in.seekg(from);
  in.read(reinterpret_cast<char*>(out.data()), count);
  // Cut to what was actually read, so callers detect a short read by the size.
  out.resize(static_cast<size_t>(in.gcount()));
  return out;
}

// RIFF chunks up to "data"; a data size past the end of the file counts what is there.
bool ReadWav(std::ifstream& in, std::streamoff size, int& channels, int& rate, long long& samples) {
  const auto head = ReadRange(in, 0, 12);
  if (head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WAVE", 4) != 0)
    return false;
  std::streamoff at = 12;
  int blockAlign = 0;
  while (at + 8 <= size) {
    const auto chunk = ReadRange(in, at, 8);
    if (chunk.size() < 8) break;
    const uint32_t len = LE32(chunk.data() + 4);
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
      const auto fmt = ReadRange(in, at + 8, 16);
      if (fmt.size() < 16) return false;
      channels = LE16(fmt.data() + 2);
      rate = static_cast<int>(LE32(fmt.data() + 4));
      blockAlign = LE16(fmt.data() + 12);
    } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
      // The format chunk must come before the data, as the byte count means nothing without the
      // block size.
      if (blockAlign <= 0 || channels <= 0 || rate <= 0) return false;
      const std::streamoff available = std::min<std::streamoff>(len, size - (at + 8));
      // A block holds one sample for every channel: 176400 bytes of 16-bit stereo, 4 bytes a
      // block, are 44100 samples, or one second at 44100 Hz.
      samples = available / blockAlign;
      return true;
    }
    at += 8 + len + (len & 1);  // chunks are padded to an even size
  }
  return false;
}

// Rate and channels from the first packet; length from the granule position of the last page.
bool ReadOgg(std::ifstream& in, std::streamoff size, int& channels, int& rate, long long& samples) {
  const auto head = ReadRange(in, 0, 4096);
  if (head.size() < 28 || std::memcmp(head.data(), "OggS", 4) != 0) return false;
  // A page header is 27 bytes plus a table whose length is in byte 26; with one entry the first
  // packet starts at 28.
  const size_t packet = 27 + head[26];
  // Covers the furthest byte read below, the end of the Vorbis rate at offset 15.
  if (packet + 19 > head.size()) return false;
  const uint8_t* p = head.data() + packet;
  int64_t preSkip = 0;
  int granuleRate = 0;
  if (p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
    channels = p[11];
    rate = static_cast<int>(LE32(p + 12));
    granuleRate = rate;
  } else if (std::memcmp(p, "OpusHead", 8) == 0) {
    channels = p[9];
    // Opus counts samples to be dropped at the start in its positions, so they are subtracted:
    // position 480312 with a skip of 312 leaves 480000 samples, 10 seconds.
    preSkip = LE16(p + 10);
    rate = 48000;  // Opus positions always count 48 kHz samples
    granuleRate = 48000;
  } else {
    return false;
  }
  if (channels <= 0 || granuleRate <= 0) return false;
  // The last page lies within the final 64 KiB (a page holds at most about 65 KiB); search it from the end.
  const std::streamoff tailSize = std::min<std::streamoff>(size, 65536);
  const auto tail = ReadRange(in, size - tailSize, tailSize);
  samples = 0;  // unknown unless a last page says otherwise
  // i is the end of a 14-byte window: the 4-byte mark, version, flags and 8-byte position.
  // Stopping at 14 keeps page inside the buffer and i from wrapping.
  for (size_t i = tail.size(); i >= 14; --i) {
    const uint8_t* page = tail.data() + i - 14;
    if (std::memcmp(page, "OggS", 4) == 0 && page[4] == 0) {
      const int64_t granule = LE64(page + 6);
      // Passes over pages with no usable position, such as -1 where no packet ends on the page,
      // and goes on to an earlier one.
      if (granule > preSkip) {
        samples = granule - preSkip;
        break;
      }
    }
  }
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(int lengthSamples, int channels, int frequency) {
  auto c = std::make_shared<AudioClip>();
  // Values that are not positive are replaced, which also keeps length() from dividing by zero.
  c->_samples = lengthSamples > 0 ? lengthSamples : 0;
  c->_channels = channels > 0 ? channels : 1;
  c->_frequency = frequency > 0 ? frequency : 44100;
  return c;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file) {
  // Opened at the end so that tellg gives the file size; ReadRange seeks before each read.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamoff size = in.tellg();
  auto c = std::make_shared<AudioClip>();
  c->_file = file;
  // The comparison is case-sensitive, and any other suffix is read as WAV.
  const bool ogg = file.size() >= 4 && file.compare(file.size() - 4, 4, ".ogg") == 0;
  c->_format = ogg ? Format::Ogg : Format::Wav;
  const bool ok = ogg ? ReadOgg(in, size, c->_channels, c->_frequency, c->_samples)
                      : ReadWav(in, size, c->_channels, c->_frequency, c->_samples);
  return ok ? c : nullptr;
}

float AudioClip::length() const {
  // Divided as double because a float holds whole numbers exactly only up to 16777216, about 6
  // minutes at 44100 Hz.
  return lengthKnown() ? static_cast<float>(static_cast<double>(_samples) / _frequency) : 0.f;
}

}  // namespace platform
