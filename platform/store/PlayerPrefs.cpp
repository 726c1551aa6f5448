/*
 * Forwards each static call to a single store held in a function-local static and looked up anew
 * every time, so a swap through SetStore takes effect from the next call. Values are not carried
 * over from the old store to the new one.
 */
#include "platform/store/PlayerPrefs.h"

#include "platform/store/MemoryStore.h"

namespace platform {
namespace {

// Built on first use, so a call made during another file's static initialisation already finds a
// store.
std::unique_ptr<KeyValueStore>& Current() {
  static std::unique_ptr<KeyValueStore> current = std::make_unique<MemoryStore>();
  return current;
}

}  // namespace

std::unique_ptr<KeyValueStore> PlayerPrefs::SetStore(std::unique_ptr<KeyValueStore> store) {
  if (!store) store = std::make_unique<MemoryStore>();
  // After the swap the parameter owns the previous store. A caller that ignores the result
  // destroys it at once, and references obtained earlier from store() then dangle.
  Current().swap(store);
  return store;
}

KeyValueStore& PlayerPrefs::store() { return *Current(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return store().GetString(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { store().DeleteAll(); }
void PlayerPrefs::Save() { store().Save(); }
void PlayerPrefs::BeginGroup() { store().BeginGroup(); }
void PlayerPrefs::EndGroup() { store().EndGroup(); }
void PlayerPrefs::Retry() { store().Retry(); }

}  // namespace platform
