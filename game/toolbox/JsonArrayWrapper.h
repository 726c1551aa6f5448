#pragma once
// Top-level JSON arrays read and written through the field visitor, which only handles objects: the array
// travels as the member "data" of an object.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Fields.h"

class JsonArrayWrapper {
 public:
  JsonArrayWrapper() = delete;

  // The record the array travels in.
  template <class T>
  struct ObjectJson {
    std::vector<T> data;
    void Fields(platform::FieldVisitor& v) { v("data", data); }
  };

  // The elements of a JSON array text; empty (with an error naming the bad field) when it does not read as T.
  template <class T>
  static std::vector<T> FromJson(std::string_view str) {
    ObjectJson<T> wrapper;
    const std::string wrapped = "{\"data\":" + std::string(str) + "}";
    if (!platform::ReadJsonFields(wrapped, "JsonArrayWrapper", [&](platform::FieldVisitor& v) { wrapper.Fields(v); }))
      return {};
    return wrapper.data;
  }

  // The bare array text: the wrapper's text without its opening {"data": and its closing brace.
  template <class T>
  static std::string ToJson(const std::vector<T>& data) {
    ObjectJson<T> wrapper{data};
    const std::string text = platform::WriteJsonFields([&](platform::FieldVisitor& v) { wrapper.Fields(v); });
    constexpr size_t kHead = 8;  // {"data":
    if (text.size() < kHead + 1) return "";
    return text.substr(kHead, text.size() - kHead - 1);
  }
};
