#pragma once
// Numbers as text in the invariant culture (group separator ',', decimal point '.', groups of three).
//   ToString(1234567, "N0")      -> "1,234,567"     standard: N<d> grouped, F<d> fixed, D<d> whole, G / "" shortest
//   ToString(5, "0,0")           -> "05"            custom: 0 digit, # optional digit, ',' grouping, '.' point,
//   Format("{0:0,0}", {1234})    -> "1,234"         other characters (or 'quoted' text) copied as written
//   Format("{0:00}:{1:00}", {2, 5}) -> "02:05"
// Rounding is half away from zero. TryParse accepts group separators, a sign, a decimal point and blanks around.

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class CultureInfo;

class NumberFormat {
 public:
  static std::string ToString(double value, std::string_view format = "");
  static std::string ToString(long long value, std::string_view format = "");
  static std::string ToString(int value, std::string_view format = "") {
    return ToString(static_cast<long long>(value), format);
  }
  // The same, with the culture's group separator and decimal point.
  static std::string ToString(double value, std::string_view format, const CultureInfo& culture);
  static std::string ToString(long long value, std::string_view format, const CultureInfo& culture);
  static std::string ToString(int value, std::string_view format, const CultureInfo& culture) {
    return ToString(static_cast<long long>(value), format, culture);
  }
  // Composite formatting: {index} or {index:format}; {{ and }} are braces. A bad item is copied as written.
  static std::string Format(std::string_view composite, std::initializer_list<double> args);

  static bool TryParse(std::string_view text, double& value);
  // Whole numbers only (a fraction of zeros is accepted); false on overflow.
  static bool TryParse(std::string_view text, long long& value);
  static bool TryParse(std::string_view text, int& value);
};

}  // namespace platform
