#pragma once
// Random version-4 UUIDs in the 36-character lower-case hyphenated form.

#include <functional>
#include <string>

namespace platform {

class Uuid {
 public:
  static std::string NewV4();
  // Replaces the generator (tests); an empty function restores the random one.
  static void SetGenerator(std::function<std::string()> generator);
};

}  // namespace platform
