/*
 * Plays each source's voices on SDL_mixer channels and keeps its own clock for them. Open brings
 * up the device, Play and PlayOneShot create voices, Start claims their channels, and Tick moves
 * the clocks on and drops what has ended. The mixer hands a finished channel to the next sound, so
 * a voice's channel number alone proves nothing: the owners table holds the serial of the voice
 * each channel was last given to, and Owns compares the two before a channel is touched. Messages
 * from the sound libraries collect in one store shared by all backends.
 */
#include "platform/render/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#ifdef QV_HAVE_ALSA
// error.h leaves snd_lib_error_set_local outside its C block.
extern "C" {
#include <alsa/asoundlib.h>
}
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

namespace platform {
namespace {

constexpr int kFirstChannels = 32;
// The ceiling for Start, which doubles the channels when all are busy: 32, 64, 128, 256.
constexpr int kMostChannels = 256;

struct Voice {
  std::shared_ptr<AudioClip> clip;
  int channel = -1;  // -1: no samples, followed by its length only
  // Matched against the owners table; real serials start at 1, so 0 can mean a free channel.
  uint64_t serial = 0;
  // Seconds into the clip as counted by Tick, not read from the mixer.
  float time = 0.f;
  float volumeScale = 1.f;
};

// One main voice at most, beside any number of one-shots; settings and the pause flag apply to
// them all.
struct Source {
  AudioVoiceSettings settings;
  std::optional<Voice> main;
  std::vector<Voice> oneShots;
  bool paused = false;
};

// How loud a 3D source is at distance d from the listener, before the blend with flat sound.
float Rolloff(const AudioVoiceSettings& s, float d) {
  // Floored a millimetre apart: the logarithmic law divides by the near distance, the linear one by the range.
  const float lo = std::max(s.minDistance, 1e-3f), hi = std::max(s.maxDistance, lo + 1e-3f);
  // With near 2 and far 10, a distance of 4 gives 2 / 4 = 0.5; beyond 10 it stays at 0.2 and never
  // reaches silence.
  if (s.rolloffMode == AudioRolloffMode::Logarithmic) return lo / std::clamp(d, lo, hi);
  // The same distances give (10 - 4) / 8 = 0.75 at 4, and silence from 10 on.
  return Mathf::Clamp01((hi - d) / (hi - lo));
}

// What the sound libraries print goes into our log instead of straight to stderr: while the device opens it is
// held back and summed up in one line (without a sound card ALSA alone prints eight), afterwards each message is
// a warning of its own.
struct LibraryNotes {
  std::mutex mutex;
  std::vector<std::string> held;
  bool holding = false;
  int backends = 0;  // live backends; the last one gone gives the handlers back
};

LibraryNotes& Notes() {
  static LibraryNotes notes;
  return notes;
}

void Note(std::string text) {
  LibraryNotes& n = Notes();
  {
    // The lock ends before the warning is logged, so the logger never runs with this mutex held.
    std::lock_guard lock(n.mutex);
    if (n.holding) {
      n.held.push_back(std::move(text));
      return;
    }
  }
  Log::Warning("Sound: " + text);
}

#ifdef QV_HAVE_ALSA
void AlsaNote(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  // alsa-lib silences its own probing (device hints) with a local handler; ours must not undo that.
  const snd_local_error_handler_t local = snd_lib_error_set_local(nullptr);
  // Setting a handler returns the previous one, so the local handler is read by swapping in null
  // and put straight back.
  snd_lib_error_set_local(local);
  if (local) {
    local(file, line, function, err, fmt, args);
    va_end(args);
    return;
  }
  char buf[512];
  std::vsnprintf(buf, sizeof(buf), fmt, args);
  va_end(args);
  std::string text = std::string("alsa-lib: ") + buf;
  if (err != 0) text += std::string(": ") + snd_strerror(err);
  Note(std::move(text));
}
#endif

// Null gives alsa-lib its default handler back.
void SetLibraryHandlers(bool ours) {
#ifdef QV_HAVE_ALSA
  snd_lib_error_set_handler(ours ? &AlsaNote : nullptr);
#else
  (void)ours;
#endif
}

// Holds the libraries' messages for as long as it lives, SDL's log output included.
class HeldNotes {
 public:
  HeldNotes() {
    SDL_LogGetOutputFunction(&_sdlOutput, &_sdlData);
    SDL_LogSetOutputFunction(&SdlNote, nullptr);
    LibraryNotes& n = Notes();
    std::lock_guard lock(n.mutex);
    n.holding = true;
    n.held.clear();
    if (n.backends == 0) SetLibraryHandlers(true);
  }
  ~HeldNotes() {
    SDL_LogSetOutputFunction(_sdlOutput, _sdlData);
    LibraryNotes& n = Notes();
    std::lock_guard lock(n.mutex);
    n.holding = false;
    // After a failed Open no backend is counted and the handlers go back; after a successful one
    // the count is already up and they stay.
    if (n.backends == 0) SetLibraryHandlers(false);
  }
  HeldNotes(const HeldNotes&) = delete;
  HeldNotes& operator=(const HeldNotes&) = delete;

  // The last message (the one that says what finally went wrong) and how many came before it.
  std::string Summary() const {
    LibraryNotes& n = Notes();
    std::lock_guard lock(n.mutex);
    if (n.held.empty()) return {};
    std::string s = n.held.back();
    // Eight held messages give the last one, "after 7 more library messages".
    if (n.held.size() > 1) s += ", after " + std::to_string(n.held.size() - 1) + " more library messages";
    return s;
  }

 private:
  static void SDLCALL SdlNote(void*, int, SDL_LogPriority, const char* message) {
    Note(std::string("SDL: ") + message);
  }

  SDL_LogOutputFunction _sdlOutput = nullptr;
  void* _sdlData = nullptr;
};

}  // namespace

struct MixerAudioBackend::Impl {
  std::map<AudioSourceId, Source> sources;
  std::map<std::string, Mix_Chunk*> chunks;  // by file; null once a file failed to decode
  std::vector<uint64_t> owners;              // the voice on each channel, 0 when free
  uint64_t nextSerial = 1;
  Vector3 listenerPosition{0.f};
  Quaternion listenerRotation{1.f, 0.f, 0.f, 0.f};
  bool suspended = false;

  Mix_Chunk* Chunk(const AudioClip& clip) {
    if (clip.file().empty()) return nullptr;
    auto it = chunks.find(clip.file());
    // A stored null counts as found, so a file that failed is neither decoded nor warned about
    // again.
    if (it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
    if (!chunk) Log::Warning("Cannot play '" + clip.file() + "': " + Mix_GetError());
    chunks.emplace(clip.file(), chunk);
    return chunk;
  }

  bool Owns(const Voice& v) const {
    return v.channel >= 0 && static_cast<size_t>(v.channel) < owners.size() && owners[v.channel] == v.serial;
  }

  bool Alive(const Voice& v, const AudioVoiceSettings& s) const {
    // Mix_Playing counts a paused channel as playing, so pausing doesn't end a voice.
    if (v.channel >= 0) return Owns(v) && Mix_Playing(v.channel) != 0;
    if (!v.clip) return false;
    // A silent voice of unknown length has no end of its own and lasts until it is stopped or
    // replaced.
    return s.loop || !v.clip->lengthKnown() || v.time < v.clip->length();
  }

  void Start(Voice& v, const Source& src, bool loop) {
    v.serial = nextSerial++;
    v.channel = -1;
    Mix_Chunk* chunk = v.clip ? Chunk(*v.clip) : nullptr;
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
      // Every channel busy: take more, up to a limit.
      const int now = Mix_AllocateChannels(-1);
      if (now < kMostChannels) {
        // Sized by what the mixer really granted, which may be less than asked.
        owners.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(now * 2, kMostChannels))), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
      }
    }
    // Still no channel: the voice keeps -1 and runs on silently by its clock.
    if (channel < 0) return;
    if (static_cast<size_t>(channel) >= owners.size()) owners.resize(static_cast<size_t>(channel) + 1, 0);
    owners[channel] = v.serial;
    v.channel = channel;
    // Must follow the owners entry, since Apply skips a voice that doesn't own its channel. The
    // channel still has the volume its last user set.
    Apply(v, src);
    // A voice started during suspension waits on its channel until SetSuspended(false) resumes it.
    if (src.paused || suspended) Mix_Pause(channel);
  }

  void Halt(Voice& v) {
    // Without this check a finished voice could cut off a newer one on the same channel.
    if (Owns(v)) {
      Mix_HaltChannel(v.channel);
      owners[v.channel] = 0;
    }
    v.channel = -1;
  }

  void Apply(const Voice& v, const Source& src) {
    if (!Owns(v)) return;
    const AudioVoiceSettings& s = src.settings;
    float volume = s.mute ? 0.f : Mathf::Clamp01(s.volume * v.volumeScale);
    const float blend = Mathf::Clamp01(s.spatialBlend);
    float pan = 0.f;
    // A sound placed in the world fades with distance and pans to the listener's side of it, as far as the blend
    // says; one on the listener has no side.
    if (blend > 0.f) {
      const Vector3 offset = s.position - listenerPosition;
      const float d = glm::length(offset);
      // A blend of 0.5 with a roll-off of 0.2 scales the volume by 0.6.
      volume *= Mathf::LerpUnclamped(1.f, Rolloff(s, d), blend);
      // The inverse rotation turns the offset into the listener's own axes, where x over the
      // distance runs from -1 at the left to 1 at the right.
      if (d > 1e-3f) pan = Mathf::Clamp((glm::inverse(listenerRotation) * offset).x / d, -1.f, 1.f) * blend;
    }
    Mix_Volume(v.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    const auto side = [](float p) { return static_cast<Uint8>(std::lround(255.f * Mathf::Clamp01(p))); };
    // Only the far side is turned down: pan 0.5 gives left 128 and right 255, pan 0 gives 255 on
    // both.
    Mix_SetPanning(v.channel, side(1.f - pan), side(1.f + pan));
  }

  void ForVoices(Source& src, const std::function<void(Voice&)>& fn) {
    if (src.main) fn(*src.main);
    for (Voice& v : src.oneShots) fn(v);
  }

  Source* Find(AudioSourceId id) {
    auto it = sources.find(id);
    return it == sources.end() ? nullptr : &it->second;
  }
  const Source* Find(AudioSourceId id) const {
    auto it = sources.find(id);
    return it == sources.end() ? nullptr : &it->second;
  }
};

MixerAudioBackend::MixerAudioBackend() : _impl(std::make_unique<Impl>()) {}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  HeldNotes notes;
  // Callers pass text with its bracket still open; the library's summary goes inside before it is
  // closed.
  const auto fail = [&](std::string what) {
    const std::string said = notes.Summary();
    error = said.empty() ? what + ")" : what + "; " + said + ")";
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no sound device (") + SDL_GetError());
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Copied before the shutdown calls, which may replace the mixer's error text.
    const std::string why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("cannot open the sound device (" + why);
  }
  auto backend = std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
  backend->_impl->owners.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  {
    LibraryNotes& n = Notes();
    std::lock_guard lock(n.mutex);
    // Has to happen before notes is destroyed, or its destructor would take the handlers away
    // again.
    ++n.backends;
  }
  if (const std::string said = notes.Summary(); !said.empty())
    Log::Warning("Sound device open, with complaints from the sound library: " + said);
  return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
  // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : _impl->chunks)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  LibraryNotes& n = Notes();
  std::lock_guard lock(n.mutex);
  if (--n.backends == 0) SetLibraryHandlers(false);
}

void MixerAudioBackend::Play(AudioSourceId id, const std::shared_ptr<AudioClip>& clip, const AudioVoiceSettings& s) {
  Source& src = _impl->sources[id];
  src.settings = s;
  src.paused = false;
  // Only the main voice is replaced; one-shots play on. A null clip just clears the main voice.
  if (src.main) _impl->Halt(*src.main);
  src.main.reset();
  if (!clip) return;
  src.main = Voice{clip};
  _impl->Start(*src.main, src, s.loop);
}

void MixerAudioBackend::PlayOneShot(AudioSourceId id, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                                    const AudioVoiceSettings& s) {
  if (!clip) return;
  Source& src = _impl->sources[id];
  src.settings = s;
  src.paused = false;
  Voice v{clip};
  v.volumeScale = volumeScale;
  _impl->Start(v, src, false);
  // Moving the voice after its start is fine: owners knows it by serial, not by address.
  src.oneShots.push_back(std::move(v));
}

void MixerAudioBackend::Pause(AudioSourceId id) {
  Source* src = _impl->Find(id);
  if (!src) return;
  src->paused = true;
  _impl->ForVoices(*src, [this](Voice& v) {
    if (_impl->Owns(v)) Mix_Pause(v.channel);
  });
}

void MixerAudioBackend::UnPause(AudioSourceId id) {
  Source* src = _impl->Find(id);
  if (!src) return;
  src->paused = false;
  // While suspended only the flag changes; the channels resume when the suspension ends.
  if (_impl->suspended) return;
  _impl->ForVoices(*src, [this](Voice& v) {
    if (_impl->Owns(v)) Mix_Resume(v.channel);
  });
}

void MixerAudioBackend::Stop(AudioSourceId id) {
  Source* src = _impl->Find(id);
  if (!src) return;
  _impl->ForVoices(*src, [this](Voice& v) { _impl->Halt(v); });
  src->main.reset();
  src->oneShots.clear();
  src->paused = false;
}

void MixerAudioBackend::StopMain(AudioSourceId id) {
  Source* src = _impl->Find(id);
  if (!src || !src->main) return;
  _impl->Halt(*src->main);
  src->main.reset();
}

void MixerAudioBackend::UpdateSettings(AudioSourceId id, const AudioVoiceSettings& s) {
  Source* src = _impl->Find(id);
  if (!src) return;
  src->settings = s;
  _impl->ForVoices(*src, [this, src](Voice& v) { _impl->Apply(v, *src); });
}

void MixerAudioBackend::Release(AudioSourceId id) {
  // Erasing the entry alone would leave its channels sounding with no voice left to stop them.
  Stop(id);
  _impl->sources.erase(id);
}

bool MixerAudioBackend::IsPlaying(AudioSourceId id) const {
  const Source* src = _impl->Find(id);
  if (!src || src->paused) return false;
  if (src->main && _impl->Alive(*src->main, src->settings)) return true;
  // Judged by default settings, so the source's loop flag has no say over one-shots.
  for (const Voice& v : src->oneShots)
    if (_impl->Alive(v, AudioVoiceSettings{})) return true;
  return false;
}

bool MixerAudioBackend::IsPaused(AudioSourceId id) const {
  const Source* src = _impl->Find(id);
  return src && src->paused && (src->main || !src->oneShots.empty());
}

float MixerAudioBackend::PlaybackTime(AudioSourceId id) const {
  const Source* src = _impl->Find(id);
  return src && src->main ? src->main->time : 0.f;
}

void MixerAudioBackend::SetListener(const Vector3& position, const Quaternion& rotation) {
  // Only stored: a voice's volume and pan follow at its next Apply, through UpdateSettings or
  // Start.
  _impl->listenerPosition = position;
  _impl->listenerRotation = rotation;
}

void MixerAudioBackend::Tick(float realDelta) {
  Impl& m = *_impl;
  if (m.suspended) return;
  for (auto& [id, src] : m.sources) {
    if (src.paused) continue;
    // A step of 0.02 s at pitch 1.5 adds 0.03. Negative pitch still counts forward, and pitch 0
    // stops the clock.
    const float step = std::max(realDelta, 0.f) * std::fabs(src.settings.pitch);
    if (src.main) {
      // SDL_mixer fixes a channel's loops when it starts: the loop flag is followed here, round by round.
      Voice& v = *src.main;
      const float length = v.clip && v.clip->lengthKnown() ? v.clip->length() : 0.f;
      v.time += step;
      // Ends the voice by the clock even if its channel was started as an endless loop and loop
      // was switched off since.
      if (!src.settings.loop && length > 0.f && v.time >= length) {
        m.Halt(v);
        src.main.reset();
      } else if (src.settings.loop && length > 0.f) {
        v.time = std::fmod(v.time, length);
        // When loop is switched on during a single pass, the channel runs out and is started again
        // here, now looping.
        if (v.channel >= 0 && !m.Alive(v, src.settings)) m.Start(v, src, true);
      } else if (!m.Alive(v, src.settings)) {
        // The channel ended before the clock did, or the length is unknown; Halt also frees its
        // owners entry.
        m.Halt(v);
        src.main.reset();
      }
    }
    for (Voice& v : src.oneShots) v.time += step;
    std::erase_if(src.oneShots, [&m](Voice& v) {
      if (m.Alive(v, AudioVoiceSettings{})) return false;
      m.Halt(v);
      return true;
    });
  }
}

void MixerAudioBackend::SetSuspended(bool suspended) {
  Impl& m = *_impl;
  if (m.suspended == suspended) return;
  m.suspended = suspended;
  if (suspended) {
    Mix_Pause(-1);
    return;
  }
  // Sources paused on their own account stay paused.
  for (auto& [id, src] : m.sources)
    if (!src.paused)
      m.ForVoices(src, [&m](Voice& v) {
        if (m.Owns(v)) Mix_Resume(v.channel);
      });
}

// Includes paused channels.
int MixerAudioBackend::channelsPlaying() const { return Mix_Playing(-1); }

}  // namespace platform
