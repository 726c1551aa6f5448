#pragma once
// Colours written as HTML: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "lightblue", ...).

#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace platform {

class ColorUtility {
 public:
  // False (and color untouched) when text is no colour.
  static bool TryParseHtmlString(std::string_view text, Color& color);
  // "RRGGBB" and "RRGGBBAA", upper case, without '#'.
  static std::string ToHtmlStringRGB(const Color& color);
  static std::string ToHtmlStringRGBA(const Color& color);
};

}  // namespace platform
