#pragma once
// Whole numbers as display texts.

#include <string>

namespace platform {
class CultureInfo;
}

class QvIntegerExtensions {
 public:
  QvIntegerExtensions() = delete;

  // The culture numbers are displayed in, "en-us", made on first use and kept.
  static const platform::CultureInfo& ci();

  // English ordinal: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 101st, 111th.
  static std::string ToStringWithSuffix(int num);
  // Thousands separated by commas, no decimals: 1234567 gives "1,234,567".
  static std::string ToDisplay(int num);
};
