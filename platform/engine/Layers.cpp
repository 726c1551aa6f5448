/*
 * Maps layer numbers 0 to 31 to names through one shared table, filled on first use and changed by
 * Define and Reset.
 */
#include "platform/engine/Layers.h"

#include <array>

namespace platform {
namespace {
std::array<std::string, 32>& Table() {
  static std::array<std::string, 32> table;
  static bool init = false;
  if (!init) {
    init = true;
    table = {};
    table[0] = "Default";
    table[1] = "TransparentFX";
    table[2] = "Ignore Raycast";
    table[4] = "Water";
    table[5] = "UI";
  }
  return table;
}
}  // namespace

// Unnamed slots are skipped, so an empty name gives -1; if two layers share a name, the lower
// number wins.
int Layers::NameToLayer(std::string_view name) {
  const auto& t = Table();
  for (int i = 0; i < 32; ++i)
    if (!t[i].empty() && t[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= 32) return empty;
  return Table()[static_cast<size_t>(layer)];
}

// Unknown names add no bit: "Default" and "UI" give 1 + 32 = 33, with or without a misspelled
// third name.
LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (auto n : names) {
    const int l = NameToLayer(n);
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

void Layers::Define(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Table()[static_cast<size_t>(layer)] = std::move(name);
}

// Names added with Define are lost; layer numbers and masks already held elsewhere keep their
// values.
void Layers::Reset() {
  auto& t = Table();
  t = {};
  t[0] = "Default";
  t[1] = "TransparentFX";
  t[2] = "Ignore Raycast";
  t[4] = "Water";
  t[5] = "UI";
}

}  // namespace platform
