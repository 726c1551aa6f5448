#pragma once
// The one store the whole game and toolkit save into, reached from anywhere. Frame thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace platform {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  // Makes store the current one and hands back the previous one; null puts a fresh in-memory store.
  static std::unique_ptr<KeyValueStore> SetStore(std::unique_ptr<KeyValueStore> store);
  // The current store: an in-memory one until a store is set, so early callers never crash.
  static KeyValueStore& store();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
  // The writes between a BeginGroup and its EndGroup reach the store in one commit (KeyValueStore).
  static void BeginGroup();
  static void EndGroup();
  // Another try at writes that a store held by another process kept back; the app calls it every frame.
  static void Retry();
};

}  // namespace platform
