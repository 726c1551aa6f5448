#pragma once
// A sound loaded from the resources (kind "AudioClip": *.wav and *.ogg files), or made in code. Headless, only
// the facts are read: length, channels and rate from the WAV header, or from the Ogg (Vorbis or Opus) headers and
// last page. The sound backend opens file() itself.

#include <memory>
#include <string>

#include "platform/engine/Resources.h"

namespace platform {

class AudioClip : public Resource {
 public:
  enum class Format { Generated, Wav, Ogg };

  // A clip made in code (no file): samples per channel at frequency Hz.
  static std::shared_ptr<AudioClip> Create(int lengthSamples, int channels, int frequency);
  // Reads a file's header; null when it is no WAV or Ogg file we can read.
  static std::shared_ptr<AudioClip> FromFile(const std::string& file);

  // Seconds; 0 when unknown (lengthKnown() false).
  float length() const;
  bool lengthKnown() const { return _samples > 0 && _frequency > 0; }
  // Samples per channel.
  long long samples() const { return _samples; }
  int channels() const { return _channels; }
  int frequency() const { return _frequency; }
  Format format() const { return _format; }
  const std::string& file() const { return _file; }

 private:
  Format _format = Format::Generated;
  std::string _file;
  long long _samples = 0;
  int _channels = 0;
  int _frequency = 0;
};

}  // namespace platform
