/*
 * Keeps every value in one ordered map of variants, so the alternative a variant holds is also the
 * record of the value's kind. The typed getters and setters share the private Get and Set, and
 * nothing outlives the object.
 */
#include "platform/store/MemoryStore.h"

namespace platform {

template <class T>
T MemoryStore::Get(std::string_view key, T defaultValue) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  // get_if gives null for another kind and nothing is converted: after SetInt("a", 3),
  // GetFloat("a", 1.5f) returns 1.5.
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

void MemoryStore::Set(std::string_view key, Value value) {
  const auto it = _values.find(key);
  if (it == _values.end())
    _values.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

int MemoryStore::GetInt(std::string_view key, int defaultValue) const { return Get(key, defaultValue); }
void MemoryStore::SetInt(std::string_view key, int value) { Set(key, value); }
float MemoryStore::GetFloat(std::string_view key, float defaultValue) const { return Get(key, defaultValue); }
void MemoryStore::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
  // T must be one of the variant's own types, so the view becomes a std::string before Get deduces
  // T from it.
  return Get(key, std::string(defaultValue));
}

void MemoryStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool MemoryStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void MemoryStore::DeleteKey(std::string_view key) {
  const auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
}

void MemoryStore::DeleteAll() { _values.clear(); }

}  // namespace platform
