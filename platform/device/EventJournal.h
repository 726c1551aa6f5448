#pragma once
// The SDK event journal: one JSON object per line in <data folder>/sdk-events.jsonl, so a person can read
// what each outside service would have received. Every line carries "utc", "sdk", "kind" ("call" for what
// the game asked, "callback" for what came back), "event" and the arguments. Safe from any thread; each
// line is flushed as it is written. Lines carry the player's ids, so only a developer build echoes them to
// the info log. At kMaxFileBytes the file moves to sdk-events.jsonl.1 (replacing the one before) and a new
// one starts.
//
//   EventJournal::Write("mediation", "call", "LoadInterstitial", JournalObject().Add("adUnitId", unit));

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An ordered set of named arguments (nestable), written as one JSON object.
class JournalObject {
 public:
  JournalObject();
  ~JournalObject();
  JournalObject(const JournalObject& other);
  JournalObject& operator=(const JournalObject& other);
  JournalObject(JournalObject&&) noexcept;
  JournalObject& operator=(JournalObject&&) noexcept;

  JournalObject& Add(std::string_view name, std::string_view text);
  JournalObject& Add(std::string_view name, const char* text);
  JournalObject& Add(std::string_view name, const std::string& text);
  JournalObject& Add(std::string_view name, bool flag);
  JournalObject& Add(std::string_view name, double number);
  template <std::integral T>
  requires(!std::same_as<T, bool>) JournalObject& Add(std::string_view name, T number) {
    return AddInteger(name, static_cast<int64_t>(number));
  }
  JournalObject& Add(std::string_view name, const JournalObject& object);
  JournalObject& AddNull(std::string_view name);
  JournalObject& AddInteger(std::string_view name, int64_t number);
  // A value given as JSON text (kept as text when it does not parse).
  JournalObject& AddJson(std::string_view name, std::string_view json);

  bool empty() const;
  // Compact JSON text of the object.
  std::string Dump() const;

 private:
  friend class EventJournal;
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

class EventJournal {
 public:
  static constexpr const char* kFileName = "sdk-events.jsonl";
  static constexpr size_t kMaxFileBytes = size_t{8} << 20;

  // Appends one line: {"utc", "sdk", "kind", "event", then the arguments in order}.
  static void Write(std::string_view sdk, std::string_view kind, std::string_view event,
                    const JournalObject& args = JournalObject());
  // The file lines go to: <Application::persistentDataPath()>/sdk-events.jsonl.
  static std::string path();
  // Every line of the current journal file (tests and tools).
  static std::vector<std::string> ReadLines();
  // The previous file: <path()>.1.
  static std::string previousPath();
  // Echo of each line to the info log in a developer build (on by default; off silences it there too).
  static void SetEcho(bool on);
};

}  // namespace platform
