#pragma once
// The store on disk: one SQLite file, every write committed as it is made (a group's writes in one commit),
// every read from the file. While another process holds the file's write lock, writes wait in memory, in
// order, and go in at the first try that finds it free; reads see them meanwhile. No call waits for the lock
// more than a few milliseconds, except the close, which gives waiting writes a few seconds more.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace platform {

class SqliteStore : public KeyValueStore {
 public:
  // Name of the store file inside the data folder.
  static constexpr const char* FILE_NAME = "prefs.db";

  // The store on <dataFolder>/prefs.db (folder created if missing). When that file cannot be opened
  // or is damaged, logs one error naming it and returns an in-memory store so the game keeps running.
  static std::unique_ptr<KeyValueStore> Open(const std::string& dataFolder);

  // Opens or creates the file at path. Reports nothing: check IsOpen(); a store that failed to open
  // returns defaults and drops writes.
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;

  bool IsOpen() const;
  const std::string& path() const;
  // Why the file could not be opened (empty when it is open).
  const std::string& error() const;

  int GetInt(std::string_view key, int defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // One more try for writes that wait; nothing to do otherwise.
  void Save() override;
  void BeginGroup() override;
  void EndGroup() override;
  void Retry() override;
  // Values not yet in the file (held back, or written in an open group).
  size_t waiting() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
