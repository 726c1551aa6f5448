#pragma once
// A machine-readable trace of what happens in a run, one JSON object per line, for tests and tools:
//
//   platform::Trace::Emit("door", {{"name", name}, {"open", true}, {"at", transform().position()}});
//
// writes {"t": <game seconds>, "kind": "door", "name": ..., "open": true, "at": [x, y, z]} and flushes. Nothing
// is written (and the fields cost little) unless the executable opened a trace file (--trace FILE).

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/engine/Math.h"

namespace platform {

class GameObject;

class TraceValue {
 public:
  TraceValue(bool v) : _v(v) {}
  TraceValue(int v) : _v(static_cast<long long>(v)) {}
  TraceValue(long v) : _v(static_cast<long long>(v)) {}
  TraceValue(long long v) : _v(v) {}
  TraceValue(unsigned v) : _v(static_cast<long long>(v)) {}
  TraceValue(unsigned long v) : TraceValue(static_cast<unsigned long long>(v)) {}
  TraceValue(unsigned long long v) {
    if (v <= static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
      _v = static_cast<long long>(v);
    else
      _v = static_cast<double>(v);
  }
  TraceValue(float v) : _v(static_cast<double>(v)) {}
  TraceValue(double v) : _v(v) {}
  TraceValue(const char* v) : _v(std::string(v ? v : "")) {}
  TraceValue(std::string v) : _v(std::move(v)) {}
  TraceValue(std::string_view v) : _v(std::string(v)) {}
  TraceValue(const Vector2& v) : _v(Vector3(v.x, v.y, 0.f)), _size(2) {}
  TraceValue(const Vector3& v) : _v(v) {}

  // A value that is already JSON text (an array or object built elsewhere); written as is.
  static TraceValue RawJson(std::string json) {
    TraceValue t{std::move(json)};
    t._raw = true;
    return t;
  }

  // Text of this value as JSON (non-finite numbers become null).
  std::string ToJson() const;

 private:
  std::variant<bool, long long, double, std::string, Vector3> _v;
  int _size = 3;  // components written of a vector
  bool _raw = false;
};

class Trace {
 public:
  // False unless a trace file is open.
  static bool Enabled();
  // One line {"t": Time::time(), "kind": kind, ...fields}, flushed at once; nothing when not Enabled.
  static void Emit(std::string_view kind, std::initializer_list<std::pair<std::string_view, TraceValue>> fields = {});
  // One "dump" line describing an object: name, path from its scene root, active (in the hierarchy), tag,
  // layer (its name), world position and the serialized fields of each component by type.
  static void Dump(GameObject& object);
  // Starts a new trace file (replacing what it held); false when it cannot be written.
  static bool Open(const std::string& path);
  static void Close();
};

}  // namespace platform
