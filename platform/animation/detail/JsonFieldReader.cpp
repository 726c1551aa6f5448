/*
 * Parses a JSON object and lets a visitor copy its members into a script's fields by name. Reader
 * keeps a stack of pointers to the JSON value being read: arrays, elements and nested objects push
 * on entry and pop on exit, and At looks names up in the top one. A missing member leaves the
 * field at its current value silently, while one of the wrong type is logged and also leaves it
 * unchanged.
 */
#include "platform/animation/detail/JsonFieldReader.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"

namespace platform::detail {
namespace {

using json = nlohmann::json;

class Reader final : public FieldVisitor {
 public:
  // Only pointers into the parsed tree are kept, so root must outlive the reader and stay
  // unmodified.
  Reader(const json& root, std::string source) : _source(std::move(source)) { _stack.push_back(&root); }

  bool reading() const override { return true; }

  void Field(std::string_view name, bool& v) override {
    if (const json* j = At(name)) j->is_boolean() ? void(v = j->get<bool>()) : Bad(name, "a bool");
  }
  void Field(std::string_view name, int& v) override {
    // Any JSON number is accepted and converted, so 2.7 read into an int becomes 2.
    if (const json* j = At(name)) j->is_number() ? void(v = j->get<int>()) : Bad(name, "a number");
  }
  void Field(std::string_view name, float& v) override {
    if (const json* j = At(name)) j->is_number() ? void(v = j->get<float>()) : Bad(name, "a number");
  }
  void Field(std::string_view name, double& v) override {
    if (const json* j = At(name)) j->is_number() ? void(v = j->get<double>()) : Bad(name, "a number");
  }
  void Field(std::string_view name, std::string& v) override {
    if (const json* j = At(name)) j->is_string() ? void(v = j->get<std::string>()) : Bad(name, "a text");
  }
  void Field(std::string_view name, Vector2& v) override { Floats(name, &v.x, 2); }
  void Field(std::string_view name, Vector3& v) override { Floats(name, &v.x, 3); }
  void Field(std::string_view name, Vector4& v) override { Floats(name, &v.x, 4); }
  void Field(std::string_view name, Quaternion& v) override {
    // Rotations are written as three Euler angles. The current value is converted only to give
    // Floats a buffer; v is assigned only on success, so a failed read does not disturb it with a
    // round trip.
    Vector3 e = Quat::ToEuler(v);
    if (Floats(name, &e.x, 3)) v = Quat::Euler(e);
  }
  void Field(std::string_view name, Color& v) override {
    // Starts from the current colour so that a three-number array keeps its alpha: with a = 0.5,
    // [1, 0, 0] gives (1, 0, 0, 0.5).
    float c[4] = {v.r, v.g, v.b, v.a};
    if (const json* j = At(name); j && j->is_array() && j->size() == 3) {
      if (!Floats(name, c, 3)) return;
    } else if (!Floats(name, c, 4)) {
      return;
    }
    v = Color{c[0], c[1], c[2], c[3]};
  }
  void RefField(std::string_view name, RefSlot) override {
    if (At(name)) Log::Warning(_source + ": field '" + std::string(name) + "' is a reference, which state scripts cannot hold");
  }
  bool ResourcePath(std::string_view name, std::string& path) override {
    const json* j = At(name);
    if (!j) return false;
    if (!j->is_string()) {
      Bad(name, "a resource path");
      return false;
    }
    path = j->get<std::string>();
    return true;
  }
  int BeginArray(std::string_view name, int) override {
    const json* j = At(name);
    if (!j) {
      // -1 means missing or not an array, and nothing was pushed, so EndArray must not follow. An
      // empty array returns 0 and is pushed, so it does need its EndArray.
      return -1;
    }
    if (!j->is_array()) {
      Bad(name, "an array");
      return -1;
    }
    _stack.push_back(j);
    return static_cast<int>(j->size());
  }
  // The array must be on top of the stack and index must lie below the count BeginArray returned,
  // since this lookup is unchecked.
  void BeginElement(int index) override { _stack.push_back(&(*_stack.back())[static_cast<size_t>(index)]); }
  void EndElement() override { _stack.pop_back(); }
  void EndArray() override { _stack.pop_back(); }
  bool BeginObject(std::string_view name) override {
    const json* j = At(name);
    if (!j) return false;
    if (!j->is_object()) {
      Bad(name, "an object");
      return false;
    }
    _stack.push_back(j);
    // True means the object was pushed and needs a matching EndObject; after false there must be
    // none.
    return true;
  }
  void EndObject() override { _stack.pop_back(); }

 private:
  const json* At(std::string_view name) const {
    const json* top = _stack.back();
    // An empty name means the current value itself, which is how a plain array element such as a
    // number is read after BeginElement.
    if (name.empty()) return top;
    if (!top->is_object()) return nullptr;
    auto it = top->find(std::string(name));
    return it == top->end() ? nullptr : &*it;
  }
  bool Floats(std::string_view name, float* out, int n) {
    const json* j = At(name);
    if (!j) return false;
    if (!j->is_array() || static_cast<int>(j->size()) != n) {
      Bad(name, std::to_string(n) + " numbers");
      return false;
    }
    // Every entry is checked before the first is written, so [1, "x", 3] leaves the target wholly
    // unchanged instead of half updated.
    for (int i = 0; i < n; ++i)
      if (!(*j)[static_cast<size_t>(i)].is_number()) {
        Bad(name, std::to_string(n) + " numbers");
        return false;
      }
    for (int i = 0; i < n; ++i) out[i] = (*j)[static_cast<size_t>(i)].get<float>();
    return true;
  }
  void Bad(std::string_view name, const std::string& expected) {
    Log::Error(_source + ": field '" + std::string(name) + "' is not " + expected);
  }

  std::string _source;
  std::vector<const json*> _stack;
};

}  // namespace

void ReadJsonFields(std::string_view text, std::string_view source, const std::function<void(FieldVisitor&)>& visit) {
  const json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Error(std::string(source) + ": fields are not a JSON object");
    return;
  }
  // root is declared before the reader and so is destroyed after it, which keeps the stacked
  // pointers valid throughout visit.
  Reader reader(root, std::string(source));
  visit(reader);
}

}  // namespace platform::detail
