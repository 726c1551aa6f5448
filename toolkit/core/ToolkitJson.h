#pragma once
// The JSON forms of the toolkit's generic operations: stored objects, arrays and maps, JSON text resources,
// and a level's end data. Kept apart so that only the code that uses them pulls in the JSON library.

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Resources.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/AResourcesManager.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::detail {

// T read from JSON text; nothing when the text does not parse or does not fit T.
template <class T>
std::optional<T> ReadJson(std::string_view text) {
  const nlohmann::json node = nlohmann::json::parse(text, nullptr, false);
  if (node.is_discarded()) return std::nullopt;
  try {
    return node.template get<T>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Compact JSON text of value; bad UTF-8 in texts is replaced so that a store write never fails.
template <class T>
std::string WriteJsonLenient(const T& value) {
  return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Qorvin::detail

namespace Qorvin {

template <class T>
T ADataManager::GetObject(std::string_view key, std::string_view value) {
  const std::string text = GetString(key, value);
  if (auto read = detail::ReadJson<T>(text)) return std::move(*read);
  // A damaged value must not break whoever reads it (the ads start-up reads the revenue pool).
  if (HasKey(key)) WarnUnreadable(key, "JSON of the expected shape", "the default " + std::string(value));
  if (auto fallback = detail::ReadJson<T>(value)) return std::move(*fallback);
  return T{};
}

template <class T>
void ADataManager::SetObject(std::string_view key, const T& value) {
  SetString(key, detail::WriteJsonLenient(value));
}

template <class T>
std::vector<T> ADataManager::GetArray(std::string_view key, std::string_view value) {
  return GetObject<std::vector<T>>(key, value);
}

template <class T>
void ADataManager::SetArray(std::string_view key, const std::vector<T>& value) {
  SetObject(key, value);
}

template <class T1, class T2>
std::map<T1, T2> ADataManager::GetDictionary(std::string_view key, std::string_view value) {
  const nlohmann::json pairs = GetObject<nlohmann::json>(key, value);
  std::map<T1, T2> out;
  if (!pairs.is_array()) return out;
  try {
    for (const auto& pair : pairs) out[pair.at("Item1").template get<T1>()] = pair.at("Item2").template get<T2>();
  } catch (const std::exception&) {
    return {};
  }
  return out;
}

template <class T1, class T2>
void ADataManager::SetDictionary(std::string_view key, const std::map<T1, T2>& value) {
  nlohmann::json pairs = nlohmann::json::array();
  for (const auto& [k, v] : value) pairs.push_back({{"Item1", k}, {"Item2", v}});
  SetObject(key, pairs);
}

template <class T>
T AResourcesManager::LoadJson(std::string_view file) {
  auto text = Load<platform::TextAsset>(file);
  if (!text) {
    DebugLog("[JSON]: " + std::string(file) + " not found !");
    return T{};
  }
  if (auto read = detail::ReadJson<T>(text->text)) return std::move(*read);
  WarnBadJson(file);
  return T{};
}

}  // namespace Qorvin

namespace Qorvin::Tessarel {

template <class T>
void QVManager::OnGameFinishedWithData(bool levelComplete, const T& data) {
  _OnGameFinished(levelComplete, [&data]() -> std::optional<std::string> {
    try {
      return nlohmann::json(data).dump();
    } catch (const std::exception&) {
      return std::nullopt;
    }
  });
}

}  // namespace Qorvin::Tessarel
