#include "toolkit/core/ADataManager.h"

#include <cstring>
#include <functional>
#include <limits>
#include <set>

#include "platform/engine/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace Qorvin {
namespace {

using platform::PlayerPrefs;

// Stored keys already warned about in this run.
std::set<std::string, std::less<>>& WarnedKeys() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}

// A new value (or none) under the key: damage found later is new damage and warns again.
void Forget(std::string_view storedKey) {
  if (auto it = WarnedKeys().find(storedKey); it != WarnedKeys().end()) WarnedKeys().erase(it);
}

template <class T>
bool Same(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>)
    return std::memcmp(&a, &b, sizeof(T)) == 0;  // a stored NaN is a value like any other
  else
    return a == b;
}

// The store answers a missing key, and a key holding another kind, with the caller's default. A read with
// an unlikely default settles almost every read at once; only when that default comes back do the key test
// and a second read with another default tell a stored value equal to it from one that cannot be read.
enum class Found { Value, Missing, Unreadable };

template <class T, class Get>
Found Read(const std::string& storedKey, const T& probe, const T& otherProbe, Get get, T& out) {
  out = get(storedKey, probe);
  if (!Same(out, probe)) return Found::Value;
  if (!PlayerPrefs::HasKey(storedKey)) return Found::Missing;
  out = get(storedKey, otherProbe);
  return Same(out, otherProbe) ? Found::Unreadable : Found::Value;
}

std::string FloatText(float value) {
  std::string text = std::to_string(value);
  // "1.000000" reads better as "1".
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace

std::string ADataManager::GetKey(std::string_view key) {
  return std::string(_prefix) + std::string(key) + std::to_string(_version);
}

bool ADataManager::HasKey(std::string_view key) { return PlayerPrefs::HasKey(GetKey(key)); }

void ADataManager::DeleteKey(std::string_view key) {
  const std::string stored = GetKey(key);
  PlayerPrefs::DeleteKey(stored);
  Forget(stored);
}

void ADataManager::DeleteAll(bool forceDeletion) {
  if (!forceDeletion) return;
  PlayerPrefs::DeleteAll();
  WarnedKeys().clear();
}

void ADataManager::ForceSave() { PlayerPrefs::Save(); }

ADataManager::Transaction::Transaction() { PlayerPrefs::BeginGroup(); }
ADataManager::Transaction::~Transaction() { PlayerPrefs::EndGroup(); }

void ADataManager::WarnUnreadable(std::string_view key, std::string_view what, std::string_view fallback) {
  std::string stored = GetKey(key);
  if (WarnedKeys().contains(stored)) return;
  platform::Log::Warning("[Tessarel][DATA] the stored " + stored + " is not " + std::string(what) + "; reading " +
                         std::string(fallback) + " instead");
  WarnedKeys().insert(std::move(stored));
}

int ADataManager::WarnOutOfRange(std::string_view key, int stored, std::string_view what, int value) {
  WarnUnreadable(key, std::string(what) + " (it holds " + std::to_string(stored) + ")", std::to_string(value));
  return value;
}

int ADataManager::GetInt(std::string_view key, int defaultValue) {
  int value = 0;
  const Found found =
      Read(GetKey(key), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), PlayerPrefs::GetInt, value);
  if (found == Found::Value) return value;
  if (found == Found::Unreadable) WarnUnreadable(key, "an integer", "the default " + std::to_string(defaultValue));
  return defaultValue;
}

void ADataManager::SetInt(std::string_view key, int value) {
  const std::string stored = GetKey(key);
  PlayerPrefs::SetInt(stored, value);
  Forget(stored);
}

bool ADataManager::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

void ADataManager::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

float ADataManager::GetFloat(std::string_view key, float defaultValue) {
  float value = 0.0f;
  const Found found = Read(GetKey(key), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(),
                           PlayerPrefs::GetFloat, value);
  if (found == Found::Value) return value;
  if (found == Found::Unreadable) WarnUnreadable(key, "a number", "the default " + FloatText(defaultValue));
  return defaultValue;
}

void ADataManager::SetFloat(std::string_view key, float value) {
  const std::string stored = GetKey(key);
  PlayerPrefs::SetFloat(stored, value);
  Forget(stored);
}

std::string ADataManager::GetString(std::string_view key, std::string_view value) {
  std::string text;
  const auto get = [](std::string_view k, const std::string& d) { return PlayerPrefs::GetString(k, d); };
  const Found found = Read(GetKey(key), std::string("\x01"), std::string("\x02"), get, text);
  if (found == Found::Value) return text;
  if (found == Found::Unreadable) WarnUnreadable(key, "a text", "the default \"" + std::string(value) + "\"");
  return std::string(value);
}

void ADataManager::SetString(std::string_view key, std::string_view value) {
  const std::string stored = GetKey(key);
  PlayerPrefs::SetString(stored, value);
  Forget(stored);
}

}  // namespace Qorvin
