/*
 * Turns JSON text into object trees, scenes, assets and settings, and writes live objects back out
 * as JSON. Reading and writing share one visitor interface: a component's Fields call is handed
 * either a JsonReader or a JsonWriter, so one field list serves both directions. TemplateBuilder
 * builds a tree node by node, while references are only queued in the BuildContext and resolved
 * once the tree stands. A copy, whether of an object or of a nested template, is made by writing
 * the source out and building that JSON again. The first failure is logged and sets a flag in the
 * context, and the builders then back out with null or false.
 */
#include "platform/engine/detail/TemplateIO.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/detail/ProjectSettings.h"

namespace platform {

using json = nlohmann::json;

namespace {

// Cycles are caught by name (LoadingTemplates); this bounds a long but lawful chain of nested copies.
constexpr int kMaxTemplateDepth = 64;

// A reference read from JSON but not yet looked up. The field's place is kept along with the text,
// because the lookup happens long after the reader that knew the field is gone and its error still
// has to name it.
struct PendingRef {
  // Set by StartFrom for references inside a copied template and by BuildScene for each scene
  // object. ResolveRefs falls back to its root argument when it is still null.
  GameObject* base;  // null: the root of the build
  std::string value;
  std::function<void(GameObject*, int)> assign;
  std::string where;
};

// State shared by everything that takes part in one build. The readers, the nested template copies
// and the final reference pass all use the same instance, so a failure deep in the tree is seen by
// each caller above it.
struct BuildContext {
  std::string file;
  // Copied to each object built with this context. Template files are loaded with it set, and
  // RefText later uses the mark to recognise a target that lives in a template.
  bool inert = false;
  bool failed = false;
  // Above 0 while building from JSON this engine wrote itself (copies): every member is known there.
  int written = 0;
  std::vector<PendingRef> refs;
  // The position in this list is the number in an "ext:k" reference: RefText appends the target
  // while writing, and ResolveRefs indexes the list while rebuilding.
  std::vector<Object*> externals;       // targets outside a cloned tree
  std::vector<GameObject*> sceneRoots;  // for absolute paths in scenes

  // Only the first message is logged. Callers can therefore report a general error after a precise
  // one, as the layer mask reader does with "unknown layer" followed by "a layer name", and the
  // log keeps just the precise one.
  void Fail(const std::string& message) {
    if (!failed) Log::Error(file + ": " + message);
    failed = true;
  }
};

// Whole numbers that fit an int (2.0 counts; 2.5, 1e300 and 4294967297 do not).
bool AsInt(const json& j, int& out) {
  if (!j.is_number()) return false;
  // The JSON library stores non-negative whole numbers as unsigned, so they are compared in that
  // type first. Read as int64_t, 18446744073709551615 would turn into -1 and pass for a valid int.
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(j.get<uint64_t>());
    return true;
  }
  if (j.is_number_integer()) {
    const int64_t i = j.get<int64_t>();
    if (i < INT_MIN || i > INT_MAX) return false;
    out = static_cast<int>(i);
    return true;
  }
  const double d = j.get<double>();
  // The range test has to come before the cast, as converting a double outside the range of int is
  // undefined. The condition is written as a negated "inside the range" because every comparison
  // with NaN is false.
  if (!(d >= INT_MIN && d <= INT_MAX) || d != std::trunc(d)) return false;  // also refuses NaN
  out = static_cast<int>(d);
  return true;
}
// Finite numbers a float can hold.
bool AsFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // Checked before narrowing: 3.5e38 is a finite double but lies above FLT_MAX, so it is refused
  // here and not converted.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
  out = static_cast<float>(d);
  return true;
}
// Layers are bit positions in a 32-bit mask, hence 0 to 31. The local variable keeps out unchanged
// when a whole number such as 40 is refused.
bool AsLayer(const json& j, int& out) {
  int l = -1;
  if (!AsInt(j, l) || l < 0 || l > 31) return false;
  out = l;
  return true;
}

// "missing template 'X'", or that a link takes it out of the resources folder.
std::string Missing(const char* what, const std::string& path) {
  if (Resources::LinkedOutside(path)) return std::string(what) + " '" + path + "' " + Resources::MissingReason(path);
  return std::string("missing ") + what + " '" + path + "'";
}

// Reads serialized fields from a template's JSON.
class JsonReader final : public FieldVisitor {
 public:
  // The reader keeps a pointer to the node and later pointers to values and keys inside it, so the
  // JSON must outlive the reader and stay unmodified while fields are read.
  JsonReader(BuildContext& ctx, const json& node, std::string where) : _ctx(ctx), _where(std::move(where)) {
    _stack.push_back(&node);
    _seen.emplace_back();
  }
  bool reading() const override { return true; }

  // After the fields were read: a member of the top object that no field took (besides the ones the caller
  // reads itself) is a misspelt or stale name, whose value would otherwise be dropped without a word.
  bool CheckUnknown(std::initializer_list<std::string_view> alsoKnown = {}) {
    if (_stack.size() == 1) CheckFrame(alsoKnown);
    return !_ctx.failed;
  }

  // Whole numbers count as booleans, with 0 as false and the rest as true. As in the other field
  // readers, an absent member leaves v as it was, which is how defaults and values copied from a
  // template survive.
  void Field(std::string_view name, bool& v) override {
    if (const json* j = Get(name)) {
      if (j->is_boolean())
        v = j->get<bool>();
      else if (j->is_number_integer())
        v = j->get<int64_t>() != 0;
      else
        Bad(name, "a boolean");
    }
  }
  // A boolean is taken as 1 or 0. The two error texts separate a value of the wrong kind, such as
  // a text, from a number that is no int, such as 2.5.
  void Field(std::string_view name, int& v) override {
    const json* j = Get(name);
    if (!j) return;
    if (j->is_boolean()) {
      v = j->get<bool>() ? 1 : 0;
    } else if (!j->is_number()) {
      Bad(name, "an integer");
    } else if (!AsInt(*j, v)) {
      Bad(name, "a whole number from -2147483648 to 2147483647");
    }
  }
  void Field(std::string_view name, LayerMask& v) override {
    const json* j = Get(name);
    if (!j) return;
    if (j->is_number_integer()) {
      // -1 is the usual way to write every layer
      const bool fits = j->is_number_unsigned() ? j->get<uint64_t>() <= 0xFFFFFFFFull
                                                : j->get<int64_t>() >= INT32_MIN && j->get<int64_t>() <= UINT32_MAX;
      if (!fits) return Bad(name, "a layer mask of 32 bits");
      // The conversion to 32 bits wraps, so -1 becomes 0xFFFFFFFF with every layer bit set. The
      // range test above has already refused values whose upper bits would be lost.
      v = static_cast<uint32_t>(j->get<int64_t>());
      return;
    }
    // The names are gathered in a local mask, so v changes only when the whole list is good. With
    // layers 3 and 5 named, the mask is 8 | 32 = 40; an empty list gives 0, no layer at all.
    LayerMask mask = 0;
    auto add = [&](const json& e) {
      if (!e.is_string()) return false;
      const int layer = Layers::NameToLayer(e.get<std::string>());
      if (layer < 0) {
        _ctx.Fail(Where(name) + ": unknown layer '" + e.get<std::string>() + "'");
        return false;
      }
      mask |= 1u << layer;
      return true;
    };
    if (j->is_string()) {
      if (!add(*j)) return Bad(name, "a layer name");
    } else if (j->is_array()) {
      for (const json& e : *j)
        if (!add(e)) return Bad(name, "a list of layer names");
    } else {
      return Bad(name, "a layer mask (a number, a layer name or a list of layer names)");
    }
    v = mask;
  }
  void EnumField(std::string_view name, int& v, std::span<const EnumEntry> names) override {
    const json* j = Get(name);
    if (!j) return;
    // Anything but a text is read as a plain int, which is the form JsonWriter uses for enums.
    // Such a number is not compared with the declared entries.
    if (!j->is_string()) return Field(name, v);
    const std::string text = j->get<std::string>();
    for (const EnumEntry& e : names)
      if (e.name == text) {
        v = e.value;
        return;
      }
    std::string known;
    for (const EnumEntry& e : names) known += (known.empty() ? "" : ", ") + std::string(e.name);
    _ctx.Fail(Where(name) + ": unknown value '" + text + "' (expected one of " + known + ")");
  }
  void Field(std::string_view name, float& v) override {
    if (const json* j = Get(name)) {
      if (!j->is_number())
        Bad(name, "a number");
      else if (!AsFloat(*j, v))
        Bad(name, "a number within the range of a float");
    }
  }
  void Field(std::string_view name, double& v) override {
    if (const json* j = Get(name)) {
      if (!j->is_number())
        Bad(name, "a number");
      else if (!std::isfinite(j->get<double>()))
        Bad(name, "a finite number");
      else
        v = j->get<double>();
    }
  }
  void Field(std::string_view name, std::string& v) override {
    if (const json* j = Get(name)) {
      if (j->is_string())
        v = j->get<std::string>();
      else
        Bad(name, "a text");
    }
  }
  void Field(std::string_view name, Vector2& v) override { Floats(name, &v.x, 2, 2); }
  void Field(std::string_view name, Vector3& v) override { Floats(name, &v.x, 3, 3); }
  void Field(std::string_view name, Vector4& v) override { Floats(name, &v.x, 4, 4); }
  void Field(std::string_view name, Quaternion& q) override {
    const json* j = Get(name);
    if (!j) return;
    // Starts as the identity rotation. Three numbers are Euler angles and four are x, y, z, w; the
    // constructor below takes w first, which is why f[3] leads. Four numbers are scaled to unit
    // length, so [0, 0, 0, 2] reads as [0, 0, 0, 1], while four zeros are refused.
    float f[4] = {0, 0, 0, 1};
    if (j->is_array() && j->size() == 3 && Numbers(*j, f, 3)) {
      q = Quat::Euler(f[0], f[1], f[2]);
    } else if (j->is_array() && j->size() == 4 && Numbers(*j, f, 4) && Normalise(f)) {
      q = Quaternion(f[3], f[0], f[1], f[2]);
    } else {
      Bad(name, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    }
  }
  void Field(std::string_view name, Color& c) override {
    const json* j = Get(name);
    if (!j) return;
    // Alpha stays 1 when only three numbers are given. The numbers go through this local array, so
    // c is not touched by a list that fails halfway.
    float f[4] = {1, 1, 1, 1};
    if (j->is_array() && (j->size() == 3 || j->size() == 4) && Numbers(*j, f, static_cast<int>(j->size()))) {
      c = {f[0], f[1], f[2], f[3]};
    } else if (j->is_string() && ParseHex(j->get<std::string>(), c)) {
    } else {
      Bad(name, "a colour [r, g, b, a] or \"#RRGGBB\"");
    }
  }
  // Only queues the lookup, since the target may not be built yet. A null or empty text queues
  // nothing, so assign is never called for it. An override is read after the template's own
  // fields, so its entry comes later in the queue and its assignment is the one that lasts.
  void RefField(std::string_view name, RefSlot slot) override {
    const json* j = Get(name);
    if (!j || j->is_null()) return;
    if (!j->is_string()) return Bad(name, "a reference path");
    const std::string value = j->get<std::string>();
    if (value.empty()) return;
    _ctx.refs.push_back(PendingRef{nullptr, value, std::move(slot.assign), Where(name)});
  }
  // True means that path now holds what the JSON gave, with null giving an empty path. False
  // covers both an absent member and an error, and the two are told apart by the context's failed
  // flag.
  bool ResourcePath(std::string_view name, std::string& path) override {
    const json* j = Get(name);
    if (!j) return false;
    if (j->is_null()) {
      path.clear();
      return true;
    }
    if (!j->is_string()) {
      Bad(name, "a resource path");
      return false;
    }
    path = j->get<std::string>();
    // A non-empty path must lead to an existing resource already at this point, so a stale path
    // fails the build with the field's name instead of surfacing when the resource is first used.
    if (!path.empty() && !Resources::ResolveAny(path)) {
      _ctx.Fail(Where(name) + ": " + Missing("resource", path));
      return false;
    }
    return true;
  }
  // Returns -1 for an absent, null or wrong value, and then nothing has been pushed, so EndArray
  // must not be called. An empty array returns 0 and has been pushed, so it does need its
  // EndArray.
  int BeginArray(std::string_view name, int) override {
    const json* j = Get(name);
    if (!j || j->is_null()) return -1;
    if (!j->is_array()) {
      Bad(name, "an array");
      return -1;
    }
    Push(j, Segment(name));
    return static_cast<int>(j->size());
  }
  void BeginElement(int index) override {
    // The index must be below the size BeginArray returned, as the library does not check array
    // access through this operator.
    Push(&(*_stack.back())[static_cast<size_t>(index)], "[" + std::to_string(index) + "]");
  }
  void EndElement() override { Pop(); }
  void EndArray() override { Pop(); }
  // As with arrays, a frame is pushed only when the result is true, and EndObject belongs to that
  // case alone.
  bool BeginObject(std::string_view name) override {
    const json* j = Get(name);
    if (!j || j->is_null()) return false;
    if (!j->is_object()) {
      Bad(name, "an object");
      return false;
    }
    Push(j, Segment(name));
    return true;
  }
  void EndObject() override { Pop(); }

 private:
  // Every lookup of a member passes through here, which is what makes the check for unknown fields
  // work: a found key is noted in the current frame. An empty name stands for the current value
  // itself, the way plain array elements are read, and notes nothing.
  const json* Get(std::string_view name) {
    const json* cur = _stack.back();
    if (name.empty()) return cur;
    if (!cur->is_object()) return nullptr;
    auto it = cur->find(name);
    if (it == cur->end()) return nullptr;
    // The key's address is noted, not its text. CheckFrame walks the same object and compares
    // addresses, which stay the same as long as the JSON is not changed.
    _seen.back().push_back(&it.key());
    return &*it;
  }
  // _stack and _seen grow together, while _path stays one entry shorter because the top object has
  // no segment of its own. Push and Pop must remain paired for the three to line up.
  void Push(const json* j, std::string segment) {
    _stack.push_back(j);
    _path.push_back(std::move(segment));
    _seen.emplace_back();
  }
  void Pop() {
    // A record in an array is entered twice, by BeginElement and by BeginObject with an empty
    // name, so two frames point at the same JSON object. The inner one hands its read keys to the
    // outer one, and the check runs once, when the element ends. Checking both would make the
    // outer frame report every field as unknown.
    const size_t n = _stack.size();
    if (n >= 2 && _stack[n - 2] == _stack[n - 1])  // a record as an array element: the element's frame checks
      _seen[n - 2].insert(_seen[n - 2].end(), _seen[n - 1].begin(), _seen[n - 1].end());
    else
      CheckFrame({});
    _stack.pop_back();
    _path.pop_back();
    _seen.pop_back();
  }
  // The members of the object on top of the stack that nothing read.
  void CheckFrame(std::initializer_list<std::string_view> alsoKnown) {
    const json& cur = *_stack.back();
    // Skipped after a failure, because fields that were never reached would look unknown. Values
    // that are not objects have no members to check.
    if (_ctx.written > 0 || _ctx.failed || !cur.is_object()) return;
    for (auto it = cur.begin(); it != cur.end(); ++it) {
      const std::string& key = it.key();
      const auto& seen = _seen.back();
      if (std::find(seen.begin(), seen.end(), &key) != seen.end() ||
          std::find(alsoKnown.begin(), alsoKnown.end(), key) != alsoKnown.end())
        continue;
      _ctx.Fail(Where("") + ": unknown field '" + key + "'");
      return;
    }
  }
  static std::string Segment(std::string_view name) { return name.empty() ? std::string() : "." + std::string(name); }
  // The field's place for messages: "Guard:Probe.waypoints[2].speed".
  std::string Where(std::string_view name) const {
    std::string w = _where;
    for (const auto& seg : _path) w += seg;
    return name.empty() ? w : w + "." + std::string(name);
  }
  void Bad(std::string_view name, const char* expected) { _ctx.Fail(Where(name) + ": expected " + expected); }
  // To unit length, worked in double so that a very short or very long quaternion neither underflows nor
  // overflows; false for the zero one, which is no rotation.
  static bool Normalise(float (&f)[4]) {
    // The square of the largest float, about 1.2e77, and that of the smallest, about 2e-90, both
    // fit a double, though neither fits a float.
    double d[4], squares = 0;
    for (int i = 0; i < 4; ++i) {
      d[i] = f[i];
      squares += d[i] * d[i];
    }
    if (!(squares > 0)) return false;
    const double length = std::sqrt(squares);
    for (int i = 0; i < 4; ++i) f[i] = static_cast<float>(d[i] / length);
    return true;
  }
  // Writes each number as it goes, so out may be partly filled when this returns false. The caller
  // must make sure that j holds at least n elements.
  static bool Numbers(const json& j, float* out, int n) {
    for (int i = 0; i < n; ++i)
      if (!AsFloat(j[static_cast<size_t>(i)], out[i])) return false;
    return true;
  }
  // Reads a vector as a list or as an object with x, y, z and w. The callers pass the address of
  // x, so the vector types must hold their floats one after another in that order.
  void Floats(std::string_view name, float* out, int minN, int maxN) {
    const json* j = Get(name);
    if (!j) return;
    if (j->is_array() && static_cast<int>(j->size()) >= minN && static_cast<int>(j->size()) <= maxN &&
        Numbers(*j, out, static_cast<int>(j->size())))
      return;
    // The object form may name just some of the components: {"y": 5} on (1, 2, 3) gives (1, 5, 3).
    // It is read without a frame of its own, so its unknown keys have to be looked for here; a "w"
    // on a Vector3 counts as one.
    if (j->is_object()) {
      const std::string_view keys[] = {"x", "y", "z", "w"};
      for (int i = 0; i < maxN; ++i)
        if (auto it = j->find(keys[i]); it != j->end() && !AsFloat(*it, out[i]))
          return Bad(name, "a vector of numbers within the range of a float");
      for (auto it = j->begin(); it != j->end(); ++it)
        if (std::find(keys, keys + maxN, it.key()) == keys + maxN)
          return _ctx.Fail(Where(name) + ": unknown field '" + it.key() + "'");
      if (name.empty())  // an array element: its frame must not report the members read here
        for (auto it = j->begin(); it != j->end(); ++it) _seen.back().push_back(&it.key());
      return;
    }
    Bad(name, "a vector of numbers");
  }
  static bool ParseHex(const std::string& s, Color& c) {
    // Seven characters hold a colour and nine add the alpha, which otherwise stays 255. "#FF8000"
    // gives 255, 128, 0, 255 and so about (1, 0.502, 0, 1).
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned v[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
      auto r = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, v[i], 16);
      if (r.ec != std::errc()) return false;
    }
    c = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
  }

  BuildContext& _ctx;
  std::string _where;
  // Innermost value last. The first entry is the node the reader was made for and is never popped
  // by a balanced run of fields.
  std::vector<const json*> _stack;
  std::vector<std::string> _path;
  // Per entry of _stack: the members of that object a field has read.
  std::vector<std::vector<const std::string*>> _seen;
};

// Template files whose trees are being built, outermost first. One that includes itself, directly or through
// others, would copy itself forever.
std::vector<std::string>& LoadingTemplates() {
  static std::vector<std::string> loading;
  return loading;
}

// Decides how references are written. Without a root no target counts as part of the tree, and
// without an externals list a target outside both the tree and the templates is written as null.
struct WriteContext {
  const GameObject* root;
  std::vector<Object*>* externals;
};

std::string SegmentOf(const GameObject& o) {
  const GameObject* p = o.parent();
  if (!p) return o.name();
  // A name unique among its siblings that no path syntax can be read into stands for itself; any other goes by
  // its index, so the path always finds the same child again.
  int same = 0, index = 0;
  // With the children Door, Guard and Guard, the first goes by "Door" and the last by "[2]". The
  // index counts all children, not just those that share the name.
  for (size_t i = 0; i < p->children().size(); ++i) {
    if (p->children()[i]->name() == o.name()) ++same;
    if (p->children()[i].get() == &o) index = static_cast<int>(i);
  }
  if (same == 1 && o.name().find('/') == std::string::npos && o.name().find('@') == std::string::npos &&
      o.name() != "." && o.name() != ".." && !(o.name().size() > 1 && o.name().front() == '['))
    return o.name();
  return "[" + std::to_string(index) + "]";
}

// Climbs from the target and puts each parent's segment in front; the root itself adds none, so
// the root's own path is ".". If root is not above the target, the climb runs to the top and takes
// in the top's name, so callers make sure of the relation first.
std::string RelativePath(const GameObject& target, const GameObject& root) {
  std::string path;
  for (const GameObject* o = &target; o && o != &root; o = o->parent())
    path = path.empty() ? SegmentOf(*o) : SegmentOf(*o) + "/" + path;
  return path.empty() ? "." : path;
}

// An object counts as being under itself, so a reference to the root of a copied tree stays inside
// the copy.
bool IsUnder(const GameObject& target, const GameObject& root) {
  for (const GameObject* o = &target; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

// The "@n" number in written references. WriteNode lists components in this same order and
// ReadComponents attaches them in the order listed, so changing either order would make references
// in copies point at the wrong component.
int ComponentIndex(const Component& c) {
  const auto& comps = c.gameObject().components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &c) return static_cast<int>(i);
  return -1;
}

// Writes serialized fields into JSON (for copies and for tests).
class JsonWriter final : public FieldVisitor {
 public:
  JsonWriter(WriteContext& ctx, json& node) : _ctx(ctx) { _stack.push_back(&node); }
  bool reading() const override { return false; }
  void Field(std::string_view name, bool& v) override { Put(name, v); }
  void Field(std::string_view name, int& v) override { Put(name, v); }
  void Field(std::string_view name, LayerMask& v) override { Put(name, v.value); }
  // Enums go out as their numbers: stable whatever names the enum declares.
  void EnumField(std::string_view name, int& v, std::span<const EnumEntry>) override { Put(name, v); }
  void Field(std::string_view name, float& v) override { Put(name, v); }
  void Field(std::string_view name, double& v) override { Put(name, v); }
  void Field(std::string_view name, std::string& v) override { Put(name, v); }
  void Field(std::string_view name, Vector2& v) override { Put(name, json::array({v.x, v.y})); }
  void Field(std::string_view name, Vector3& v) override { Put(name, json::array({v.x, v.y, v.z})); }
  void Field(std::string_view name, Vector4& v) override { Put(name, json::array({v.x, v.y, v.z, v.w})); }
  void Field(std::string_view name, Quaternion& q) override { Put(name, json::array({q.x, q.y, q.z, q.w})); }
  void Field(std::string_view name, Color& c) override { Put(name, json::array({c.r, c.g, c.b, c.a})); }
  void RefField(std::string_view name, RefSlot slot) override { Put(name, RefText(slot.current)); }
  bool ResourcePath(std::string_view name, std::string& path) override {
    // An empty path goes out as null, which JsonReader reads back as an empty path without looking
    // for a resource.
    Put(name, path.empty() ? json(nullptr) : json(path));
    return true;
  }
  int BeginArray(std::string_view name, int n) override {
    json arr = json::array();
    // All slots exist before the first element is entered. The stack keeps pointers to elements,
    // and an array that grew in the meantime could move them and leave those pointers dangling.
    for (int i = 0; i < n; ++i) arr.push_back(nullptr);
    _stack.push_back(&Slot(name));
    *_stack.back() = std::move(arr);
    return n;
  }
  void BeginElement(int index) override { _stack.push_back(&(*_stack.back())[static_cast<size_t>(index)]); }
  void EndElement() override { _stack.pop_back(); }
  void EndArray() override { _stack.pop_back(); }
  bool BeginObject(std::string_view name) override {
    json& s = Slot(name);
    s = json::object();
    _stack.push_back(&s);
    return true;
  }
  void EndObject() override { _stack.pop_back(); }

 private:
  // Naming a member of a slot that is still null makes the library turn it into an object, so an
  // array element becomes a record with its first named field. An empty name writes the current
  // slot itself.
  json& Slot(std::string_view name) {
    json& cur = *_stack.back();
    if (name.empty()) return cur;
    return cur[std::string(name)];
  }
  void Put(std::string_view name, json value) { Slot(name) = std::move(value); }

  // Picks the text by where the target lives. Component 2 of a child Door gives "Door@2", a part
  // of another template gives something like "res:Props/Lamp:Bulb@1", and a remaining target gives
  // "ext:0" and so on, or null when nothing collects such targets.
  json RefText(Object* target) const {
    if (!target) return nullptr;
    const GameObject* go = dynamic_cast<GameObject*>(target);
    const Component* comp = dynamic_cast<Component*>(target);
    if (comp) go = &comp->gameObject();
    if (!go) return nullptr;
    const std::string suffix = comp ? "@" + std::to_string(ComponentIndex(*comp)) : "";
    // This test must come before the one for templates. When a template is copied its own objects
    // are inert and have a resource path too, and a "res:" text would tie the copy to the
    // template's parts instead of its own.
    if (_ctx.root && IsUnder(*go, *_ctx.root)) return RelativePath(*go, *_ctx.root) + suffix;
    const GameObject* top = go;
    while (top->parent()) top = top->parent();
    if (top->isInert() && !top->resourcePath().empty()) {
      std::string text = "res:" + top->resourcePath();
      if (go != top) text += ":" + RelativePath(*go, *top);
      return text + suffix;
    }
    if (!_ctx.externals) return nullptr;
    _ctx.externals->push_back(target);
    // No component suffix is needed: the list holds the component itself, and ResolveRefs works
    // out the index from it.
    return "ext:" + std::to_string(_ctx.externals->size() - 1);
  }

  WriteContext& _ctx;
  std::vector<json*> _stack;
};

// Writes an object with its whole subtree, in the member names BuildNode reads. Each node carries
// all its members, so the rebuilt object depends on no default.
json WriteNode(const GameObject& o, WriteContext& ctx) {
  const Transform& t = o.transform();
  json node = json::object();
  node["name"] = o.name();
  node["tag"] = o.tag();
  node["layer"] = o.layer();
  node["active"] = o.activeSelf();
  node["position"] = json::array({t.localPosition().x, t.localPosition().y, t.localPosition().z});
  const Quaternion& q = t.localRotation();
  node["rotation"] = json::array({q.x, q.y, q.z, q.w});
  node["scale"] = json::array({t.localScale().x, t.localScale().y, t.localScale().z});
  json comps = json::array();
  for (const auto& c : o.components()) {
    json cj = json::object();
    // Type and enabled flag share one JSON object with the component's fields. A field of either
    // name would overwrite them, as Fields runs after both are set.
    cj["type"] = c->typeName();
    cj["enabled"] = c->enabled();
    JsonWriter w(ctx, cj);
    c->Fields(w);
    comps.push_back(std::move(cj));
  }
  node["components"] = std::move(comps);
  json kids = json::array();
  for (const auto& child : o.children()) kids.push_back(WriteNode(*child, ctx));
  node["children"] = std::move(kids);
  return node;
}

}  // namespace

// Builds object trees from JSON. A friend of the engine's object classes.
struct TemplateBuilder {
  // One node of a tree: a copy of its "template" (or a new object), then its own members on top.
  static std::unique_ptr<GameObject> BuildNode(const json& node, BuildContext& ctx, const std::string& where,
                                               std::string_view fallbackName, int depth) {
    // Both a child and the step into a template add one level, so depth 64 is still built and 65
    // is refused. The limit holds for copies of live trees as well.
    if (depth > kMaxTemplateDepth) return Fail(ctx, where + ": templates nest too deep");
    if (!node.is_object()) return Fail(ctx, where + ": expected an object");
    std::unique_ptr<GameObject> obj = StartFrom(node, ctx, where, fallbackName, depth);
    if (!obj) return nullptr;
    obj->_inert = ctx.inert;
    obj->_activeInHierarchy = false;  // no lifecycle step runs until the whole tree is built
    GameObject& o = *obj;
    if (!ReadName(node, ctx, where, o)) return nullptr;
    const std::string here = where + (where.empty() ? "" : "/") + o._name;
    if (!KnownMembers(node, ctx, here,
                      {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children",
                       "template", "overrides"}))
      return nullptr;
    // The order matters. Overrides look for components that already exist, so they run after the
    // template is copied and the node's own components are attached. They run before the node's
    // own children are added, so a path in them can reach only the template's objects.
    if (!ReadLooks(node, ctx, here, o) || !ReadTransform(node, ctx, here, o) || !ReadComponents(node, ctx, here, o) ||
        !ApplyOverrides(node, ctx, here, o) || !BuildChildren(node, ctx, here, o, depth))
      return nullptr;
    return obj;
  }

  // A copy of the template the node names, or a new empty object when it names none.
  static std::unique_ptr<GameObject> StartFrom(const json& node, BuildContext& ctx, const std::string& where,
                                               std::string_view fallbackName, int depth) {
    auto it = node.find("template");
    if (it == node.end()) return std::make_unique<GameObject>(std::string(fallbackName));
    if (!it->is_string()) return Fail(ctx, where + ".template: expected a resource path");
    const std::string path = it->get<std::string>();
    if (!Resources::TemplateExists(path)) return Fail(ctx, where + ".template: " + Missing("template", path));
    const auto& loading = LoadingTemplates();
    // Must be tested before LoadTemplate, because a template enters the cache only once its tree
    // is built and the cache could not end such a loop. If A includes B and B includes A, the list
    // holds A and B and the message shows "A -> B -> A". The list is compared with the normalised
    // path, so entries must be in that form.
    if (auto at = std::find(loading.begin(), loading.end(), Resources::Normalize(path)); at != loading.end()) {
      std::string chain;
      for (auto i = at; i != loading.end(); ++i) chain += *i + " -> ";
      return Fail(ctx, where + ".template: templates include each other: " + chain + *at);
    }
    GameObject* tpl = Resources::LoadTemplate(path);
    if (!tpl) {  // its own error is already logged
      ctx.failed = true;
      return nullptr;
    }
    // The template is written out and built again, so its copy goes through the same checks and the node's own
    // members land on top of it like on any other object.
    const size_t refStart = ctx.refs.size();
    WriteContext wctx{tpl, nullptr};
    const json inner = WriteNode(*tpl, wctx);
    // Turns the checks for unknown members off for the generated JSON only. The count goes down
    // again before the result is tested, so the members the node itself adds are checked as usual.
    ++ctx.written;
    auto obj = BuildNode(inner, ctx, where + "<" + path + ">", tpl->name(), depth + 1);
    --ctx.written;
    if (!obj) return nullptr;
    // references inside the copy are paths from the copy's root
    for (size_t i = refStart; i < ctx.refs.size(); ++i)
      if (!ctx.refs[i].base) ctx.refs[i].base = obj.get();
    return obj;
  }

  // A member that nothing reads is a misspelt or stale name: its value would be dropped without a word.
  static bool KnownMembers(const json& node, BuildContext& ctx, const std::string& here,
                           std::initializer_list<std::string_view> known) {
    if (ctx.written > 0) return true;
    for (auto it = node.begin(); it != node.end(); ++it)
      if (std::find(known.begin(), known.end(), it.key()) == known.end())
        return Refuse(ctx, here + ": unknown member '" + it.key() + "'");
    return true;
  }

  // Without a "name" member the object keeps the name it started with: that of the copied
  // template, or the fallback passed to BuildNode.
  static bool ReadName(const json& node, BuildContext& ctx, const std::string& where, GameObject& o) {
    auto it = node.find("name");
    if (it == node.end()) return true;
    if (!it->is_string()) return Refuse(ctx, where + ".name: expected a text");
    o._name = it->get<std::string>();
    return true;
  }

  // Tag, layer and active flag.
  static bool ReadLooks(const json& node, BuildContext& ctx, const std::string& here, GameObject& o) {
    if (auto it = node.find("tag"); it != node.end()) {
      if (!it->is_string()) return Refuse(ctx, here + ".tag: expected a text");
      o._tag = it->get<std::string>();
    }
    if (auto it = node.find("layer"); it != node.end()) {
      if (it->is_number()) {
        // A number is held to 0 to 31 here, whereas a text must be a layer name that is already
        // defined, so project layers have to be applied before content that names them is built.
        int l = -1;
        if (!AsLayer(*it, l)) return Refuse(ctx, here + ".layer: expected a layer from 0 to 31 or a layer name");
        o._layer = l;
      } else if (it->is_string()) {
        const int l = Layers::NameToLayer(it->get<std::string>());
        if (l < 0) return Refuse(ctx, here + ".layer: unknown layer '" + it->get<std::string>() + "'");
        o._layer = l;
      } else {
        return Refuse(ctx, here + ".layer: expected a layer name");
      }
    }
    if (auto it = node.find("active"); it != node.end()) {
      if (!it->is_boolean()) return Refuse(ctx, here + ".active: expected a boolean");
      o._activeSelf = it->get<bool>();
    }
    return true;
  }

  static bool ReadTransform(const json& node, BuildContext& ctx, const std::string& here, GameObject& o) {
    JsonReader r(ctx, node, here);
    // Starts from the object's present values, so a node that copies a template and gives only
    // "position" keeps the template's rotation and scale. CheckUnknown is not called, as the
    // reader sees the whole node and most of its members are not its own.
    Vector3 p = o._transform.localPosition(), s = o._transform.localScale();
    Quaternion q = o._transform.localRotation();
    r.Field("position", p);
    r.Field("rotation", q);
    r.Field("scale", s);
    o._transform._localPosition = p;
    o._transform._localRotation = q;
    o._transform._localScale = s;
    return !ctx.failed;
  }

  static bool ReadComponents(const json& node, BuildContext& ctx, const std::string& here, GameObject& o) {
    auto it = node.find("components");
    if (it == node.end()) return true;
    if (!it->is_array()) return Refuse(ctx, here + ".components: expected an array");
    for (const json& cj : *it) {
      // The tests depend on their order: reading a missing key from a constant JSON object is
      // undefined, so contains has to come before the access.
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        return Refuse(ctx, here + ".components: each component needs a \"type\"");
      const std::string type = cj["type"].get<std::string>();
      auto comp = ComponentRegistry::Create(type);
      if (!comp) return Refuse(ctx, here + ": unknown component type '" + type + "'");
      if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean()) comp->_enabled = e->get<bool>();
      // Taken before ownership moves to the object, because the fields are read afterwards. The
      // component is attached first so that it already belongs to its object while Fields runs.
      Component* raw = comp.get();
      o.Attach(std::move(comp), typeid(*raw));
      JsonReader r(ctx, cj, here + ":" + type);
      raw->Fields(r);
      if (!r.CheckUnknown({"type", "enabled"})) return false;
    }
    return true;
  }

  // "overrides": field changes of components inside a copied template.
  static bool ApplyOverrides(const json& node, BuildContext& ctx, const std::string& here, GameObject& o) {
    auto it = node.find("overrides");
    if (it == node.end()) return true;
    if (!it->is_array()) return Refuse(ctx, here + ".overrides: expected an array");
    for (const json& ov : *it) {
      if (!ov.is_object()) return Refuse(ctx, here + ".overrides: expected objects {\"path\", \"type\", \"fields\"}");
      if (!KnownMembers(ov, ctx, here + ".overrides", {"path", "type", "enabled", "fields"})) return false;
      // Without a "path" the override is meant for the copied object itself.
      const std::string path = ov.value("path", std::string("."));
      const std::string type = ov.value("type", std::string());
      GameObject* target = o.FindPath(path);
      Component* comp = nullptr;
      if (target)
        for (auto& c : target->_components)
          if (c->typeName() == type) {
            comp = c.get();
            break;
          }
      if (!comp) return Refuse(ctx, here + ".overrides: no " + type + " at '" + path + "'");
      if (auto f = ov.find("enabled"); f != ov.end() && f->is_boolean()) comp->_enabled = f->get<bool>();
      if (auto f = ov.find("fields"); f != ov.end()) {
        // Reads over the existing component, so only the fields named here change and the rest
        // keep the template's values.
        JsonReader r(ctx, *f, here + ".overrides:" + type);
        comp->Fields(r);
        if (!r.CheckUnknown()) return false;
      }
    }
    return true;
  }

  // New children go after those that came with a template. The parent link is a plain pointer
  // while _children owns the child, so when a later child fails, dropping the parent frees the
  // ones already built.
  static bool BuildChildren(const json& node, BuildContext& ctx, const std::string& here, GameObject& o, int depth) {
    auto it = node.find("children");
    if (it == node.end()) return true;
    if (!it->is_array()) return Refuse(ctx, here + ".children: expected an array");
    for (const json& cj : *it) {
      auto child = BuildNode(cj, ctx, here, "GameObject", depth + 1);
      if (!child) return false;
      child->_parent = &o;
      o._children.push_back(std::move(child));
    }
    return true;
  }

  // Ownership passes to the engine here, so callers take the raw pointer beforehand.
  static void Adopt(std::unique_ptr<GameObject> obj, GameObject* parent) {
    Engine::Current().AdoptRoot(std::move(obj), parent);
  }
  static void SetResourcePath(GameObject& o, const std::string& path) { o._resourcePath = path; }

  static std::unique_ptr<GameObject> Fail(BuildContext& ctx, const std::string& message) {
    ctx.Fail(message);
    return nullptr;
  }
  static bool Refuse(BuildContext& ctx, const std::string& message) {
    ctx.Fail(message);
    return false;
  }

  // An object is active only if it and all its ancestors are: a child with its own flag set under
  // an inactive parent comes out inactive. The parent's result is read, not worked out, so the
  // parent link and the parent's state must be in place before the call.
  static void ComputeActive(GameObject& o) {
    o._activeInHierarchy = (o._parent ? o._parent->_activeInHierarchy : true) && o._activeSelf;
    for (auto& c : o._children) ComputeActive(*c);
  }

  // References resolve once the whole tree stands, as any may point forward. The forms: "path" from the node's
  // root, "/Root/path" from a scene root, "res:Template[:path]" into a template, "ext:k" to an object outside a
  // copied tree; "@n" after any of them names the object's n-th component.
  static bool ResolveRefs(BuildContext& ctx, GameObject& root) {
    for (auto& ref : ctx.refs) {
      GameObject* base = ref.base ? ref.base : &root;
      std::string value = ref.value;
      // Stays -1 when no component is named, which tells assign that the object itself is meant.
      int index = -1;
      if (auto at = value.rfind('@'); at != std::string::npos) {
        std::from_chars(value.data() + at + 1, value.data() + value.size(), index);
        value.resize(at);
      }
      GameObject* target = nullptr;
      // "res:Props/Lamp:Bulb@1" has lost its "@1" by now, and splits into the template
      // "Props/Lamp" and the inner path "Bulb".
      if (value.rfind("res:", 0) == 0) {
        std::string path = value.substr(4), inner;
        if (auto colon = path.find(':'); colon != std::string::npos) {
          inner = path.substr(colon + 1);
          path.resize(colon);
        }
        if (!Resources::TemplateExists(path)) {
          ctx.Fail(ref.where + ": " + Missing("template", path));
          return false;
        }
        target = Resources::LoadTemplate(path);
        if (!target) {  // its own error is already logged
          ctx.failed = true;
          return false;
        }
        if (!inner.empty()) target = target->FindPath(inner);
        if (!target) {
          ctx.Fail(ref.where + ": nothing at '" + ref.value + "'");
          return false;
        }
      } else if (value.rfind("ext:", 0) == 0) {
        size_t k = 0;
        std::from_chars(value.data() + 4, value.data() + value.size(), k);
        // A number past the end of the list gives null and ends in the "nothing at" message below.
        Object* ext = k < ctx.externals.size() ? ctx.externals[k] : nullptr;
        if (auto* c = dynamic_cast<Component*>(ext)) {
          target = &c->gameObject();
          index = ComponentIndex(*c);
        } else {
          target = dynamic_cast<GameObject*>(ext);
        }
      } else if (!value.empty() && value[0] == '/') {
        const std::string rest = value.substr(1);
        const std::string first = rest.substr(0, rest.find('/'));
        const std::string below = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
        // The first root of that name, as FindRoot takes it.
        for (GameObject* r : ctx.sceneRoots)
          if (r->name() == first) {
            target = below.empty() ? r : r->FindPath(below);
            break;
          }
        if (!target)
          if (GameObject* r = Engine::Current().FindRoot(first)) target = below.empty() ? r : r->FindPath(below);
      } else {
        target = base->FindPath(value);
      }
      if (!target) {
        ctx.Fail(ref.where + ": nothing at '" + ref.value + "'");
        return false;
      }
      // References resolved before a failure are already assigned, so after a false result the
      // caller has to discard the whole tree.
      ref.assign(target, index);
    }
    ctx.refs.clear();
    return true;
  }
};

// Reads fields that belong to no object tree. Fields are written as they are read, so a false
// result can leave the visited values partly changed.
bool ReadJsonFields(std::string_view text, std::string_view source, const std::function<void(FieldVisitor&)>& visit) {
  BuildContext ctx;
  ctx.file = std::string(source);
  // The last argument turns exceptions off: malformed text gives a discarded value, which the next
  // line tests.
  const json node = json::parse(text, nullptr, false);
  if (node.is_discarded() || !node.is_object()) {
    ctx.Fail("fields are not a JSON object");
    return false;
  }
  JsonReader r(ctx, node, "");
  visit(r);
  r.CheckUnknown();
  for (auto& ref : ctx.refs) {
    if (ctx.failed) break;
    GameObject* target = nullptr;
    // With no tree to search, everything after "res:" is taken as the template's path, and the
    // result is always the template's root object, never a component.
    if (ref.value.rfind("res:", 0) == 0 && Resources::TemplateExists(ref.value.substr(4)))
      target = Resources::LoadTemplate(ref.value.substr(4));
    if (!target) {
      ctx.Fail(ref.where + ": only templates (\"res:Path\") can be named here, not '" + ref.value + "'");
      break;
    }
    ref.assign(target, -1);
  }
  return !ctx.failed;
}

std::string WriteJsonFields(const std::function<void(FieldVisitor&)>& visit) {
  // Without a root or a list of externals, a reference to a template is still written as "res:",
  // and one to any other object becomes null.
  WriteContext ctx{nullptr, nullptr};
  json fields = json::object();
  JsonWriter writer(ctx, fields);
  visit(writer);
  // Writes one compact line. Bytes that are not valid UTF-8 are replaced, as the library would
  // otherwise throw on them.
  return fields.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace detail {

// Binary mode keeps the bytes as they are, line ends included. When the file cannot be opened, out
// is left alone; an empty file counts as read and gives an empty text.
bool ReadFile(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

namespace {
// The last settings text that was checked, with its result. File and text together are the key, so
// an edited file is noticed even under the same name.
struct SettingsRead {
  bool done = false;
  std::string file, text;
  json checked;
};
SettingsRead gSettings;

// One bad step length discards all the settings, layers and first scene included. What is returned
// therefore has either no "fixedDeltaTime" or a number in range, and ApplyProjectSettings relies
// on that when it converts the value without a test.
json CheckProjectSettings(const std::string& file, const std::string& text) {
  json s = json::parse(text, nullptr, false);
  if (s.is_discarded() || !s.is_object()) {
    Log::Error(file + ": not a valid JSON object");
    return json::object();
  }
  if (auto it = s.find("fixedDeltaTime"); it != s.end()) {
    // a step outside this range would stall the frame or make physics meaningless
    const bool ok = it->is_number() && it->get<double>() >= 0.001 && it->get<double>() <= 1.0;
    if (!ok) {
      Log::Error(file +
                 ": \"fixedDeltaTime\" must be a number of seconds from 0.001 to 1; the project settings "
                 "are not used");
      return json::object();
    }
  }
  return s;
}
}  // namespace

json ProjectSettingsJson(std::string* fileOut) {
  const std::string file = Resources::ResolveFile("ProjectSettings", {".json"});
  if (fileOut) *fileOut = file;
  std::string text;
  if (file.empty() || !ReadFile(file, text)) return json::object();
  // The file is read on every call but parsed only when its name or text has changed, so an error
  // in it is logged once and not at each query.
  if (!gSettings.done || gSettings.file != file || gSettings.text != text) {
    gSettings.checked = CheckProjectSettings(file, text);
    gSettings.done = true;
    gSettings.file = file;
    gSettings.text = std::move(text);
  }
  return gSettings.checked;
}

void ForgetProjectSettings() { gSettings = SettingsRead{}; }

void ApplyProjectSettings() {
  // Drops the remembered result so that the file is checked afresh, and a fault still in it is
  // logged again.
  ForgetProjectSettings();
  const json s = ProjectSettingsJson();
  if (auto it = s.find("layers"); it != s.end() && it->is_object()) {
    for (auto& [key, value] : it->items()) {
      // A key that does not begin with a number leaves this at -1, and the entry is passed over
      // without an error.
      int layer = -1;
      std::from_chars(key.data(), key.data() + key.size(), layer);
      if (value.is_string() && layer >= 0) Layers::Define(layer, value.get<std::string>());
    }
  }
  if (auto it = s.find("fixedDeltaTime"); it != s.end()) Time::SetFixedDeltaTime(static_cast<float>(it->get<double>()));
}

std::string ProjectFirstScene() {
  const json s = ProjectSettingsJson();
  auto it = s.find("firstScene");
  // A missing or non-text entry gives an empty string, the same as having no settings file.
  return it != s.end() && it->is_string() ? it->get<std::string>() : std::string();
}

GameObject* CloneTree(const GameObject& source, GameObject* parent) {
  // A copy is the source written out and built again: references inside the source become references inside
  // the copy, those outside it keep their targets.
  BuildContext ctx;
  ctx.file = source.resourcePath().empty() ? "copy of '" + source.name() + "'" : source.resourcePath();
  // Covers the whole build, as all of the JSON comes from WriteNode. The context's inert flag
  // stays false, so copying an inert template gives a live object.
  ctx.written = 1;
  WriteContext wctx{&source, &ctx.externals};
  const json node = WriteNode(source, wctx);
  auto obj = TemplateBuilder::BuildNode(node, ctx, "", source.name(), 0);
  // References resolve while this function still owns the copy, so a failure frees it without the
  // engine having seen it.
  if (!obj || !TemplateBuilder::ResolveRefs(ctx, *obj)) return nullptr;
  obj->SetName(source.name() + "(Clone)");
  GameObject* raw = obj.get();
  TemplateBuilder::Adopt(std::move(obj), parent);
  TemplateBuilder::ComputeActive(*raw);
  return raw;
}

// The source name serves twice, as the place named in error messages and as the root's name when
// the JSON gives none.
GameObject* BuildFromText(std::string_view text, std::string_view sourceName, GameObject* parent, bool inert) {
  BuildContext ctx;
  ctx.file = std::string(sourceName);
  ctx.inert = inert;
  const json node = json::parse(text, nullptr, false);
  if (node.is_discarded()) {
    ctx.Fail("malformed JSON");
    return nullptr;
  }
  auto obj = TemplateBuilder::BuildNode(node, ctx, "", sourceName, 0);
  if (!obj) return nullptr;
  GameObject* raw = obj.get();
  TemplateBuilder::Adopt(std::move(obj), parent);
  TemplateBuilder::ComputeActive(*raw);
  if (!TemplateBuilder::ResolveRefs(ctx, *raw)) {
    // The engine already owns the tree here, so it has to be removed through the engine. The
    // earlier failures happen before Adopt and need no such step.
    Engine::Current().DestroyImmediate(raw);
    return nullptr;
  }
  return raw;
}

GameObject* LoadTemplateFile(const std::string& file, const std::string& resourcePath) {
  std::string text;
  if (!detail::ReadFile(file, text)) {
    Log::Error(file + ": cannot be read");
    return nullptr;
  }
  BuildContext ctx;
  ctx.file = file;
  ctx.inert = true;
  const json node = json::parse(text, nullptr, false);
  if (node.is_discarded()) {
    ctx.Fail("malformed JSON");
    return nullptr;
  }
  // The last part of the path: "Props/Lamp" gives "Lamp", and a path without a slash is used
  // whole.
  const std::string name =
      resourcePath.substr(resourcePath.rfind('/') == std::string::npos ? 0 : resourcePath.rfind('/') + 1);
  std::unique_ptr<GameObject> obj;
  {
    // Marks the template as being built for just this block, and the destructor removes the mark
    // on every way out. The block ends before references resolve, because that step may load a
    // template that includes this one, which is allowed then and must not be reported as a cycle.
    struct Loading {
      explicit Loading(const std::string& path) { LoadingTemplates().push_back(path); }
      ~Loading() { LoadingTemplates().pop_back(); }
    } loading(resourcePath);
    obj = TemplateBuilder::BuildNode(node, ctx, "", name, 0);
  }
  if (!obj) return nullptr;
  // Needed before the template is used as a source or a target: RefText writes a "res:" reference
  // only for an inert root that has a resource path.
  TemplateBuilder::SetResourcePath(*obj, resourcePath);
  GameObject* raw = obj.get();
  TemplateBuilder::Adopt(std::move(obj), nullptr);
  TemplateBuilder::ComputeActive(*raw);
  // Cached before its references resolve, so templates may refer to each other.
  Resources::CacheTemplate(resourcePath, raw);
  if (!TemplateBuilder::ResolveRefs(ctx, *raw)) {
    // The cache entry is cleared before the object is destroyed, so that no lookup in between can
    // return it.
    Resources::CacheTemplate(resourcePath, nullptr);
    Engine::Current().DestroyImmediate(raw);
    return nullptr;
  }
  return raw;
}

bool ReadAssetFile(const std::string& file, const std::string& typeName, ScriptableAsset& asset) {
  std::string text;
  if (!detail::ReadFile(file, text)) {
    Log::Error(file + ": cannot be read");
    return false;
  }
  BuildContext ctx;
  ctx.file = file;
  const json node = json::parse(text, nullptr, false);
  if (node.is_discarded() || !node.is_object()) {
    ctx.Fail("malformed JSON");
    return false;
  }
  // The "type" member may be left out, but one that is present must match, so a file cannot be
  // read as another kind of asset by mistake.
  if (auto it = node.find("type"); it != node.end() && (!it->is_string() || it->get<std::string>() != typeName)) {
    ctx.Fail("\"type\": expected \"" + typeName + "\"");
    return false;
  }
  JsonReader r(ctx, node, typeName);
  asset.Fields(r);
  return r.CheckUnknown({"type"});
}

// The objects are handed over only when the whole scene is good; on failure out keeps its content
// and the partly built objects are freed.
bool BuildScene(std::string_view path, std::vector<std::unique_ptr<GameObject>>& out) {
  const std::string file = Resources::ResolveFile(path, {".scene.json"});
  std::string text;
  if (file.empty() || !detail::ReadFile(file, text)) {
    Log::Error("Scene '" + std::string(path) + "' " + Resources::MissingReason(path));
    return false;
  }
  BuildContext ctx;
  ctx.file = file;
  const json scene = json::parse(text, nullptr, false);
  if (scene.is_discarded() || !scene.is_object()) {
    ctx.Fail("malformed JSON");
    return false;
  }
  if (!TemplateBuilder::KnownMembers(scene, ctx, "scene", {"objects"})) return false;
  auto objects = scene.find("objects");
  if (objects == scene.end() || !objects->is_array()) {
    ctx.Fail("\"objects\": expected an array");
    return false;
  }
  std::vector<std::unique_ptr<GameObject>> built;
  std::vector<std::pair<size_t, size_t>> refRanges;
  for (const json& node : *objects) {
    const size_t start = ctx.refs.size();
    auto obj = TemplateBuilder::BuildNode(node, ctx, "", "GameObject", 0);
    if (!obj) return false;
    // One context serves the whole scene, while a plain path counts from the root of its own
    // object. Each object's references therefore get their base as soon as it is built.
    for (size_t i = start; i < ctx.refs.size(); ++i)
      if (!ctx.refs[i].base) ctx.refs[i].base = obj.get();
    ctx.sceneRoots.push_back(obj.get());
    TemplateBuilder::ComputeActive(*obj);
    built.push_back(std::move(obj));
  }
  // Runs after all objects are built, so one may refer to a later one. Every reference has a base
  // by now, and the first object is passed only because a root is required; an empty scene skips
  // the call and succeeds.
  if (!built.empty() && !TemplateBuilder::ResolveRefs(ctx, *built.front())) return false;
  out = std::move(built);
  return true;
}

std::string WriteFieldsJson(Component& component) {
  // Climbs to the top of the tree, so a reference to anything in the same tree is written as a
  // path from its topmost object. Targets elsewhere become null unless they are in a template.
  const GameObject* root = &component.gameObject();
  while (root->parent()) root = root->parent();
  WriteContext ctx{root, nullptr};
  json fields = json::object();
  JsonWriter writer(ctx, fields);
  component.Fields(writer);
  return fields.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace detail
}  // namespace platform
