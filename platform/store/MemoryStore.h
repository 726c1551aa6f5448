#pragma once
// A store that lives only as long as the process: tests, and the fallback when the file cannot serve.

#include <functional>
#include <map>
#include <variant>

#include "platform/store/KeyValueStore.h"

namespace platform {

class MemoryStore : public KeyValueStore {
 public:
  int GetInt(std::string_view key, int defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override {}

 private:
  using Value = std::variant<int, float, std::string>;
  template <class T>
  T Get(std::string_view key, T defaultValue) const;
  void Set(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> _values;
};

}  // namespace platform
