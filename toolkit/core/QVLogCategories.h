#pragma once
// The diagnostic log categories of the toolkit config (a flag set).

namespace Qorvin::Tessarel {

enum class QVLogCategories : int {
  None = 0,
  TSResourceLoad = 1,  // resource-loading lines
  TSRequests = 2,      // request lines
  ApplovinMax = 4,     // the ad SDK's verbose logging
};

constexpr QVLogCategories operator|(QVLogCategories a, QVLogCategories b) {
  return static_cast<QVLogCategories>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr QVLogCategories operator&(QVLogCategories a, QVLogCategories b) {
  return static_cast<QVLogCategories>(static_cast<int>(a) & static_cast<int>(b));
}
// True when set holds every flag of flag.
constexpr bool HasFlag(QVLogCategories set, QVLogCategories flag) { return (set & flag) == flag; }

}  // namespace Qorvin::Tessarel
