#pragma once
// Numbers of seconds as clock texts.

#include <string>

class QvFloatExtensions {
 public:
  QvFloatExtensions() = delete;

  // Whole minutes and seconds of the truncated value, "mm:ss": 125.7 gives "02:05"; minutes above 99 keep all
  // their digits.
  static std::string ToStringTime(float that);
};
