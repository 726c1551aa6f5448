/*
 * Turns each call or callback into two outputs: a record of plain text pairs in a bounded deque,
 * and a journal line whose values keep their JSON types. Add makes both from the same argument
 * list. The queries scan the deque under the mutex and return copies, which stay valid when later
 * records push old ones out.
 */
#include "platform/sdk/SdkRecorder.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/device/EventJournal.h"

namespace platform {

// The JSON writer picks the text: 0.5 becomes "0.5", 2 becomes "2.0" and NaN becomes "null", with
// the type still Number.
SdkArg::SdkArg(std::string_view name, double number)
    : name(name), type(Type::Number), text(nlohmann::json(number).dump()) {}

// In a record this looks the same as the text "null"; the type only makes a difference in the
// journal.
SdkArg SdkArg::Null(std::string_view name) {
  SdkArg arg(name, std::string_view("null"));
  arg.type = Type::Null;
  return arg;
}

// The text is not checked here, so the caller has to pass valid JSON.
SdkArg SdkArg::Object(std::string_view name, std::string json) {
  SdkArg arg(name, std::string_view(json));
  arg.type = Type::Object;
  return arg;
}

// With a repeated name the first value wins: a=1, a=2 gives "1". An argument whose text is empty
// also gives "", so use has() to tell it from an absent one.
std::string SdkRecord::arg(std::string_view argName) const {
  for (const auto& [key, value] : args)
    if (key == argName) return value;
  return "";
}

bool SdkRecord::has(std::string_view argName) const {
  return std::any_of(args.begin(), args.end(), [&](const auto& a) { return a.first == argName; });
}

void SdkRecorder::Add(std::string_view kind, std::string_view name, const std::vector<SdkArg>& args, int64_t frame) {
  SdkRecord record{std::string(kind), std::string(name), {}, frame};
  JournalObject journal;
  for (const SdkArg& a : args) {
    record.args.emplace_back(a.name, a.text);
    switch (a.type) {
      case SdkArg::Type::Text:
        journal.Add(a.name, a.text);
        break;
      case SdkArg::Type::Flag:
        // Flags travel as text and become a JSON boolean again here.
        journal.Add(a.name, a.text == "true");
        break;
      // Numbers go in as the JSON text they were written as: a NaN or infinity was written as null, a
      // denormal or a count past int64 reads back whole, and none of them may throw the event away.
      case SdkArg::Type::Number:
      case SdkArg::Type::Integer:
        journal.AddJson(a.name, a.text);
        break;
      case SdkArg::Type::Null:
        journal.AddNull(a.name);
        break;
      case SdkArg::Type::Object:
        journal.AddJson(a.name, a.text);
        break;
    }
  }
  {
    std::lock_guard lock(_mutex);
    // The record is moved away here, which is why the journal write below uses the kind and name
    // parameters.
    _records.push_back(std::move(record));
    // Each Add appends one record, so one pop is enough: the 257th pushes out the oldest and 256
    // remain.
    if (_records.size() > kMaxRecords) _records.pop_front();
  }
  // Runs after the lock is released, so readers of the records do not wait for the journal.
  EventJournal::Write(_sdk, kind, name, journal);
}

std::vector<SdkRecord> SdkRecorder::records() const {
  std::lock_guard lock(_mutex);
  return {_records.begin(), _records.end()};
}

std::vector<SdkRecord> SdkRecorder::calls() const {
  std::lock_guard lock(_mutex);
  std::vector<SdkRecord> out;
  for (const auto& r : _records)
    if (r.kind == "call") out.push_back(r);
  return out;
}

std::vector<SdkRecord> SdkRecorder::callbacks() const {
  std::lock_guard lock(_mutex);
  std::vector<SdkRecord> out;
  for (const auto& r : _records)
    if (r.kind == "callback") out.push_back(r);
  return out;
}

std::vector<std::string> SdkRecorder::callNames() const {
  std::lock_guard lock(_mutex);
  std::vector<std::string> out;
  for (const auto& r : _records)
    if (r.kind == "call") out.push_back(r.name);
  return out;
}

// Counts calls and callbacks alike, and only among the records still kept, so the result cannot
// exceed kMaxRecords.
int SdkRecorder::Count(std::string_view name) const {
  std::lock_guard lock(_mutex);
  return static_cast<int>(
      std::count_if(_records.begin(), _records.end(), [&](const SdkRecord& r) { return r.name == name; }));
}

// Searches from the newest record back, across both kinds.
std::optional<SdkRecord> SdkRecorder::Last(std::string_view name) const {
  std::lock_guard lock(_mutex);
  for (auto it = _records.rbegin(); it != _records.rend(); ++it)
    if (it->name == name) return *it;
  return std::nullopt;
}

// Empties memory only; lines already written to the journal are not touched.
void SdkRecorder::Clear() {
  std::lock_guard lock(_mutex);
  _records.clear();
}

}  // namespace platform
