#pragma once
// The values of an enumeration. The enum declares its names once with EnumNames (see platform/engine/Fields.h);
// that table is the list of its values.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Fields.h"

namespace Qorvin {

class QVEnumExtensions {
 public:
  QVEnumExtensions() = delete;

  // Every value of T in ascending order (as unsigned numbers, so negative values come last).
  template <class T>
  requires platform::HasEnumNames<T>
  static std::vector<T> GetAllItems() {
    std::vector<T> values;
    for (const auto& entry : EnumNames(T{})) values.push_back(entry.value);
    std::sort(values.begin(), values.end(), [](T a, T b) { return Bits(a) < Bits(b); });
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
  }
  // The same; the argument only names the type.
  template <class T>
  requires platform::HasEnumNames<T>
  static std::vector<T> GetAllItems(T /*value*/) { return GetAllItems<T>(); }

  // The values of T whose bits all lie in value (so a value 0 is always among them), in ascending order.
  template <class T>
  requires platform::HasEnumNames<T>
  static std::vector<T> GetAllSelectedItems(T value) {
    std::vector<T> selected;
    for (T v : GetAllItems<T>())
      if ((Bits(v) & ~Bits(value)) == 0) selected.push_back(v);
    return selected;
  }

 private:
  template <class T>
  static uint32_t Bits(T v) {
    return static_cast<uint32_t>(static_cast<int32_t>(v));
  }
};

}  // namespace Qorvin
