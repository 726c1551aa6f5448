#pragma once
// Log lines at three levels. Texts go out unchanged; tests capture them with LogCapture.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // Console output on or off (tests keep it quiet; captures still see every line).
  static void SetConsole(bool on);
};

// Collects every line logged while it lives (on any thread).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  std::vector<std::string> texts(LogLevel level) const;
  bool Contains(std::string_view text) const;
  // Number of lines equal to text.
  int Count(std::string_view text) const;
  void Clear();

 private:
  friend class Log;
  mutable std::vector<LogLine> _lines;
};

}  // namespace platform
