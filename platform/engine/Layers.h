#pragma once
// Named layers (0 to 31) and masks of them. The project's own layers come from ProjectSettings.json.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// A set of layers, one bit per layer. Its own type so that a serialized LayerMask field can read layer names
// ("mask": ["Default", "Enemies"]); it converts to and from the bits freely.
struct LayerMask {
  uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t bits) : value(bits) {}
  constexpr operator uint32_t() const { return value; }
  constexpr LayerMask& operator|=(uint32_t bits) {
    value |= bits;
    return *this;
  }
  constexpr LayerMask& operator&=(uint32_t bits) {
    value &= bits;
    return *this;
  }
};
inline constexpr LayerMask AllLayers{0xFFFFFFFFu};

class Layers {
 public:
  // Layer number of a name, or -1.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static void Define(int layer, std::string name);
  // Back to the built-in table.
  static void Reset();
};

}  // namespace platform
