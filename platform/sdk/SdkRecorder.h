#pragma once
// What a stand-in SDK saw: the calls the game made and the callbacks it delivered, in order, with the
// arguments as text. Tests read it; the same lines go to the event journal, which keeps them all. Memory
// keeps only the last kMaxRecords, so a long run (a banner reloading every second) does not grow. Safe from
// any thread.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One argument of a recorded call or callback.
struct SdkArg {
  enum class Type { Text, Flag, Number, Integer, Null, Object };

  SdkArg(std::string_view name, std::string_view text) : name(name), type(Type::Text), text(text) {}
  SdkArg(std::string_view name, const char* text) : name(name), type(Type::Text), text(text ? text : "") {}
  SdkArg(std::string_view name, const std::string& text) : name(name), type(Type::Text), text(text) {}
  SdkArg(std::string_view name, bool flag) : name(name), type(Type::Flag), text(flag ? "true" : "false") {}
  SdkArg(std::string_view name, double number);
  template <std::integral T>
  requires(!std::same_as<T, bool>) SdkArg(std::string_view name, T number)
      : name(name), type(Type::Integer), text(std::to_string(number)) {}
  static SdkArg Null(std::string_view name);
  // A nested JSON object given as its text (parameter lists, maps).
  static SdkArg Object(std::string_view name, std::string json);

  std::string name;
  Type type;
  std::string text;  // the value as text (JSON text for objects)
};

struct SdkRecord {
  std::string kind;  // "call" or "callback"
  std::string name;
  std::vector<std::pair<std::string, std::string>> args;
  int64_t frame = -1;  // frame it happened in; -1 off the frame thread

  // The argument's text, "" when absent.
  std::string arg(std::string_view argName) const;
  bool has(std::string_view argName) const;
};

class SdkRecorder {
 public:
  static constexpr size_t kMaxRecords = 256;

  explicit SdkRecorder(std::string sdk) : _sdk(std::move(sdk)) {}

  const std::string& sdk() const { return _sdk; }
  // Records and journals (and so logs) one line.
  void Add(std::string_view kind, std::string_view name, const std::vector<SdkArg>& args, int64_t frame);

  // The last kMaxRecords lines at most, oldest first.
  std::vector<SdkRecord> records() const;
  std::vector<SdkRecord> calls() const;
  std::vector<SdkRecord> callbacks() const;
  std::vector<std::string> callNames() const;
  int Count(std::string_view name) const;
  std::optional<SdkRecord> Last(std::string_view name) const;
  void Clear();

 private:
  std::string _sdk;
  mutable std::mutex _mutex;
  std::deque<SdkRecord> _records;
};

}  // namespace platform
