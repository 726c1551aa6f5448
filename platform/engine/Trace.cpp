/*
 * Writes trace events as lines of JSON to one file shared by the whole process. Open sets the file
 * and the enabled flag, Emit joins the JSON text of its TraceValues into a line and appends it,
 * and Dump gathers an object's state and passes it to Emit. The mutex guards the file handle,
 * while the atomic flag lets Emit and Dump return early without locking.
 */
#include "platform/engine/Trace.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/detail/TemplateIO.h"

namespace platform {
namespace {

std::mutex gMutex;
std::FILE* gFile = nullptr;
std::atomic<bool> gEnabled{false};

std::string Number(double v) {
  if (!std::isfinite(v)) return "null";
  return nlohmann::json(v).dump();
}

}  // namespace

std::string TraceValue::ToJson() const {
  // Must come before the string case below, which would quote and escape the JSON text.
  if (_raw) return std::get<std::string>(_v);
  if (const bool* b = std::get_if<bool>(&_v)) return *b ? "true" : "false";
  if (const long long* i = std::get_if<long long>(&_v)) return std::to_string(*i);
  if (const double* d = std::get_if<double>(&_v)) return Number(*d);
  // With the replace handler, invalid UTF-8 becomes a replacement character; the default handler
  // would throw.
  if (const std::string* s = std::get_if<std::string>(&_v))
    return nlohmann::json(*s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const Vector3& v = std::get<Vector3>(_v);
  std::string out = "[" + Number(v.x) + "," + Number(v.y);
  if (_size == 3) out += "," + Number(v.z);
  return out + "]";
}

bool Trace::Enabled() { return gEnabled.load(std::memory_order_relaxed); }

void Trace::Emit(std::string_view kind, std::initializer_list<std::pair<std::string_view, TraceValue>> fields) {
  if (!Enabled()) return;
  std::string line = "{\"t\":" + Number(Time::time()) + ",\"kind\":" + TraceValue(kind).ToJson();
  for (const auto& [name, value] : fields) {
    line += ',';
    line += TraceValue(name).ToJson();
    line += ':';
    line += value.ToJson();
  }
  line += "}\n";
  std::lock_guard lock(gMutex);
  // Close may have run between the Enabled test and the lock, so the handle is tested again.
  if (!gFile) return;
  std::fwrite(line.data(), 1, line.size(), gFile);
  std::fflush(gFile);
}

void Trace::Dump(GameObject& object) {
  if (!Enabled()) return;
  std::string path = object.name();
  for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  nlohmann::ordered_json components = nlohmann::ordered_json::object();
  for (const auto& c : object.components()) {
    auto fields = nlohmann::ordered_json::parse(detail::WriteFieldsJson(*c), nullptr, false);
    // Parsing has exceptions turned off, so bad text gives a discarded value; an empty object
    // takes its place and the component is still listed.
    if (!fields.is_object()) fields = nlohmann::ordered_json::object();
    if (!fields.contains("enabled")) fields["enabled"] = c->enabled();
    std::string key = c->typeName();
    // Keys must be unique: a second component of type Door becomes "Door#2", a third "Door#3".
    for (int n = 2; components.contains(key); ++n) key = c->typeName() + "#" + std::to_string(n);
    components[key] = std::move(fields);
  }
  // A layer with an empty name is written as its number instead.
  const std::string& layerName = Layers::LayerToName(object.layer());
  Emit("dump", {{"name", object.name()},
                {"path", path},
                {"active", object.activeInHierarchy()},
                {"tag", object.tag()},
                {"layer", layerName.empty() ? TraceValue(object.layer()) : TraceValue(layerName)},
                {"position", object.transform().position()},
                {"components",
                 TraceValue::RawJson(components.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))}});
}

bool Trace::Open(const std::string& path) {
  // Close locks gMutex itself, so it must finish before the lock below; std::mutex is not
  // recursive.
  Close();
  std::lock_guard lock(gMutex);
  gFile = std::fopen(path.c_str(), "w");
  gEnabled = gFile != nullptr;
  return gFile != nullptr;
}

void Trace::Close() {
  std::lock_guard lock(gMutex);
  gEnabled = false;
  if (gFile) std::fclose(gFile);
  gFile = nullptr;
}

}  // namespace platform
