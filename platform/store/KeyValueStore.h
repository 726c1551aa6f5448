#pragma once
// The persistent key/value store the toolkit and the game save into: integers, floats and texts by key.

#include <string>
#include <string_view>

namespace platform {

// One value per key: a set replaces whatever the key held, of any kind. A read of a missing key,
// or of a key holding another kind, returns the caller's default. HasKey sees every kind.
class KeyValueStore {
 public:
  KeyValueStore() = default;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  virtual ~KeyValueStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Empties the whole store.
  virtual void DeleteAll() = 0;
  // Writes everything out now (stores that commit each write have nothing left to do).
  virtual void Save() = 0;

  // The writes made between BeginGroup and the matching EndGroup reach the store in one commit: after a
  // crash it holds all of them or none. Groups nest; the outermost end commits. Reads in between see them.
  // A store that applies each write at once in memory has nothing to do.
  virtual void BeginGroup() {}
  virtual void EndGroup() {}
  // Tries again to write what a store held by another process kept back; cheap when nothing waits.
  virtual void Retry() {}
};

}  // namespace platform
