/*
 * Sends each log line to every registered LogCapture and, while the console is on, to stderr. A
 * capture registers itself when constructed and leaves when destroyed, so it holds only lines
 * written in between. One mutex guards the list, the console flag and the captures' lines.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {
// Not recursive: code holding it must not log, or it would lock the mutex twice.
std::mutex gMutex;
std::vector<LogCapture*> gCaptures;
bool gConsole = true;
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetConsole(bool on) {
  std::lock_guard lock(gMutex);
  gConsole = on;
}

// Captures receive the line even with the console off. Holding the lock through both writes keeps
// lines from different threads whole.
void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(gMutex);
  for (LogCapture* c : gCaptures) c->_lines.push_back({level, std::string(text)});
  if (gConsole) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
}

LogCapture::LogCapture() {
  std::lock_guard lock(gMutex);
  gCaptures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(gMutex);
  gCaptures.erase(std::remove(gCaptures.begin(), gCaptures.end(), this), gCaptures.end());
}

// Returns a copy, so the caller can read it while other threads go on logging.
std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(gMutex);
  return _lines;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
  std::lock_guard lock(gMutex);
  std::vector<std::string> out;
  for (const auto& l : _lines)
    if (l.level == level) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(gMutex);
  return std::any_of(_lines.begin(), _lines.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

// Counts whole-line matches, unlike Contains: for the line "disk full", Contains("disk") is true
// but Count("disk") is 0.
int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(gMutex);
  return static_cast<int>(
      std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(gMutex);
  _lines.clear();
}

}  // namespace platform
