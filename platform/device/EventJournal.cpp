#include "platform/device/EventJournal.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/device/AppInfo.h"
#include "platform/device/UtcClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace platform {

using ordered_json = nlohmann::ordered_json;

struct JournalObject::Impl {
  ordered_json value = ordered_json::object();
};

JournalObject::JournalObject() : _impl(std::make_unique<Impl>()) {}
JournalObject::~JournalObject() = default;
JournalObject::JournalObject(const JournalObject& other) : _impl(std::make_unique<Impl>(*other._impl)) {}
JournalObject& JournalObject::operator=(const JournalObject& other) {
  if (this != &other) *_impl = *other._impl;
  return *this;
}
JournalObject::JournalObject(JournalObject&& other) noexcept : _impl(std::move(other._impl)) {}
JournalObject& JournalObject::operator=(JournalObject&& other) noexcept {
  _impl = std::move(other._impl);
  return *this;
}

JournalObject& JournalObject::Add(std::string_view name, std::string_view text) {
  _impl->value[std::string(name)] = std::string(text);
  return *this;
}
JournalObject& JournalObject::Add(std::string_view name, const char* text) {
  if (!text) return AddNull(name);
  return Add(name, std::string_view(text));
}
JournalObject& JournalObject::Add(std::string_view name, const std::string& text) {
  return Add(name, std::string_view(text));
}
JournalObject& JournalObject::Add(std::string_view name, bool flag) {
  _impl->value[std::string(name)] = flag;
  return *this;
}
JournalObject& JournalObject::Add(std::string_view name, double number) {
  _impl->value[std::string(name)] = number;
  return *this;
}
JournalObject& JournalObject::Add(std::string_view name, const JournalObject& object) {
  _impl->value[std::string(name)] = object._impl->value;
  return *this;
}
JournalObject& JournalObject::AddNull(std::string_view name) {
  _impl->value[std::string(name)] = nullptr;
  return *this;
}
JournalObject& JournalObject::AddInteger(std::string_view name, int64_t number) {
  _impl->value[std::string(name)] = number;
  return *this;
}
JournalObject& JournalObject::AddJson(std::string_view name, std::string_view json) {
  ordered_json parsed = ordered_json::parse(json, nullptr, false);
  if (parsed.is_discarded()) parsed = std::string(json);
  _impl->value[std::string(name)] = std::move(parsed);
  return *this;
}
bool JournalObject::empty() const { return _impl->value.empty(); }
std::string JournalObject::Dump() const {
  return _impl->value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

namespace {
std::mutex gMutex;
std::FILE* gFile = nullptr;
std::string gOpenPath;
size_t gFileBytes = 0;
std::string gWarnedPath;  // the journal last reported as not opening: once per file, not per line
bool gRotateWarned = false;
std::atomic<bool> gEcho{true};

std::string JournalPath() {
  std::filesystem::path folder = Application::persistentDataPath();
  return (folder / EventJournal::kFileName).string();
}

// Called with gMutex held. Reopens when the data folder moved (tests switch folders).
std::FILE* FileFor(const std::string& path) {
  if (gFile && gOpenPath == path) return gFile;
  if (gFile) std::fclose(gFile);
  gFile = nullptr;
  gOpenPath = path;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  gFile = std::fopen(path.c_str(), "a");
  const int openError = errno;
  gFileBytes = 0;
  if (gFile && std::fseek(gFile, 0, SEEK_END) == 0) {
    const long size = std::ftell(gFile);
    gFileBytes = size > 0 ? static_cast<size_t>(size) : 0;
  }
  if (!gFile && gWarnedPath != path) {
    gWarnedPath = path;
    Log::Warning("SDK event journal cannot be opened: " + path + ": " +
                 std::error_code(openError, std::generic_category()).message());
  }
  return gFile;
}

// Called with gMutex held, before a line of bytes is written: a long run keeps two files at most.
std::FILE* RotatedIfFull(std::FILE* f, size_t bytes) {
  if (gFileBytes == 0 || gFileBytes + bytes <= EventJournal::kMaxFileBytes) return f;
  const std::string path = gOpenPath;
  std::fclose(gFile);
  gFile = nullptr;
  std::error_code ec;
  std::filesystem::rename(path, path + ".1", ec);
  if (ec && !gRotateWarned) {
    gRotateWarned = true;
    Log::Warning("SDK event journal cannot be rotated: " + path + ": " + ec.message());
  }
  gOpenPath.clear();
  return FileFor(path);
}
}  // namespace

void EventJournal::Write(std::string_view sdk, std::string_view kind, std::string_view event,
                         const JournalObject& args) {
  ordered_json line = ordered_json::object();
  line["utc"] = UtcClock::IsoText(UtcClock::Now());
  line["sdk"] = std::string(sdk);
  line["kind"] = std::string(kind);
  line["event"] = std::string(event);
  for (auto it = args._impl->value.begin(); it != args._impl->value.end(); ++it) line[it.key()] = it.value();
  const std::string text = line.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  {
    std::lock_guard lock(gMutex);
    std::FILE* f = FileFor(JournalPath());
    if (f) f = RotatedIfFull(f, text.size() + 1);
    if (f) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fputc('\n', f);
      std::fflush(f);
      gFileBytes += text.size() + 1;
    }
  }
  if (gEcho.load() && AppInfo::isDeveloperBuild()) Log::Info("[SDK] " + text);
}

std::string EventJournal::path() { return JournalPath(); }
std::string EventJournal::previousPath() { return JournalPath() + ".1"; }

std::vector<std::string> EventJournal::ReadLines() {
  std::lock_guard lock(gMutex);
  std::vector<std::string> lines;
  std::ifstream in(JournalPath());
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

void EventJournal::SetEcho(bool on) { gEcho.store(on); }

}  // namespace platform
