#pragma once
// Texts turned into colours and into display forms of names.

#include <string>
#include <string_view>

#include "platform/engine/Math.h"

class QvStringExtensions {
 public:
  QvStringExtensions() = delete;

  // The colour an HTML colour text names ("#FF8000", "red"); (0, 0, 0, 0) when it names none.
  static platform::Color ToColor(std::string_view that);
  // First character in upper case, the rest as it was.
  static std::string ToCapitalize(std::string_view that);
  // A space between each lower-case letter and an upper-case letter after it: "BuffaloSpawn" -> "Buffalo Spawn".
  static std::string AddSpacesToSentence(std::string_view that);
  // "Buffalo spawn" and "BuffaloSpawn" -> "buffaloSpawn".
  static std::string ToCamelCase(std::string_view that);
  // The name of an enumerator as a sentence: "BuffaloSpawn" -> "Buffalo spawn".
  static std::string EnumToString(std::string_view that);
};
