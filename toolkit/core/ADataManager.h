#pragma once
// Typed access to the persistent key/value store, for the toolkit and the game alike. Every key is stored
// as prefix + key + store version ("LEVEL" lives under LEVEL1); flags are stored as 1 or 0 and read true only
// for 1; objects, arrays and maps are stored as JSON text. Nothing is cached and nothing forces the store out:
// the store commits each write itself, and the writes made while a Transaction lives in one commit.
//
// A stored value that cannot be read as the kind asked for (a text where an integer belongs, a number out of
// range, JSON that does not parse) reads as the default, with one warning naming the key; the key warns
// again only after it has been written or deleted.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Qorvin {

class ADataManager {
 public:
  ADataManager() = delete;

  // The key as it is stored.
  static std::string GetKey(std::string_view key);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Clears the whole store, game keys included, only when forced.
  static void DeleteAll(bool forceDeletion = false);
  static void ForceSave();

  // Every write made while one lives reaches the store in one commit when the outermost one ends: after a
  // crash the store holds all of them or none. Reads in between see the writes. For progress that belongs
  // together: a price and what it bought, a level and what was won in it.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
  };

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetBool(std::string_view key, bool value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  // value: the text returned when the key is missing.
  static std::string GetString(std::string_view key, std::string_view value = "");
  static void SetString(std::string_view key, std::string_view value);

  // The JSON forms, defined in toolkit/core/ToolkitJson.h (include it where they are used). A stored text
  // that is not valid JSON for T reads as the default text's T (T{} when that does not parse either).
  template <class T>
  static T GetObject(std::string_view key, std::string_view value = "{}");
  template <class T>
  static void SetObject(std::string_view key, const T& value);
  template <class T>
  static std::vector<T> GetArray(std::string_view key, std::string_view value = "[]");
  template <class T>
  static void SetArray(std::string_view key, const std::vector<T>& value);
  // Stored as an array of {"Item1": key, "Item2": value} pairs.
  template <class T1, class T2>
  static std::map<T1, T2> GetDictionary(std::string_view key, std::string_view value = "[]");
  template <class T1, class T2>
  static void SetDictionary(std::string_view key, const std::map<T1, T2>& value);

  // The warning for a stored value of key that cannot be read as what (an integer, a JSON object, ...) and
  // is read as fallback instead; once per key until the key is written or deleted.
  static void WarnUnreadable(std::string_view key, std::string_view what, std::string_view fallback);
  // The same warning for a stored integer outside what the key may hold (what: "a level of 1 or more"), read as
  // value instead. Returns value.
  static int WarnOutOfRange(std::string_view key, int stored, std::string_view what, int value);

 private:
  static constexpr int _version = 1;
  static constexpr const char* _prefix = "";
};

}  // namespace Qorvin
