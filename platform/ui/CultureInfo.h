#pragma once
// How a culture writes numbers: its group separator and decimal point. Only the cultures something formats
// with are known: the invariant one ("") and "en-us".

#include <string>
#include <string_view>

namespace platform {

class CultureInfo {
 public:
  // A culture by name, case-insensitive; an unknown name logs an error and writes as the invariant culture.
  explicit CultureInfo(std::string_view name);

  static const CultureInfo& InvariantCulture();

  const std::string& name() const { return _name; }
  const std::string& numberGroupSeparator() const { return _groupSeparator; }
  const std::string& numberDecimalSeparator() const { return _decimalSeparator; }

 private:
  std::string _name;
  std::string _groupSeparator = ",";
  std::string _decimalSeparator = ".";
};

}  // namespace platform
