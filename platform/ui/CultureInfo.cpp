/*
 * Looks up the separators for a culture name in a small table and offers one shared invariant
 * instance.
 */
#include "platform/ui/CultureInfo.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/engine/Log.h"

namespace platform {

namespace {

struct Symbols {
  std::string_view name, group, decimal;
};

constexpr std::array<Symbols, 2> kCultures{{{"", ",", "."}, {"en-us", ",", "."}}};

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

// An unknown name is still kept, in lower case, in _name; the separators then stay at their member
// defaults.
CultureInfo::CultureInfo(std::string_view name) : _name(Lower(name)) {
  for (const Symbols& s : kCultures)
    if (s.name == _name) {
      _groupSeparator = s.group;
      _decimalSeparator = s.decimal;
      return;
    }
  Log::Error("Unknown culture '" + std::string(name) + "': numbers are written in the invariant culture");
}

const CultureInfo& CultureInfo::InvariantCulture() {
  // Built on the first call and shared by later ones.
  static const CultureInfo invariant("");
  return invariant;
}

}  // namespace platform
