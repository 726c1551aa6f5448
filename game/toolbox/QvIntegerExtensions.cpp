/*
 * Turns whole numbers into English display texts, from the last digits for ordinals and through
 * one fixed culture for grouping.
 */
#include "game/toolbox/QvIntegerExtensions.h"

#include <string_view>

#include "platform/ui/CultureInfo.h"
#include "platform/ui/NumberFormat.h"

const platform::CultureInfo& QvIntegerExtensions::ci() {
  static const platform::CultureInfo culture("en-us");
  return culture;
}

std::string QvIntegerExtensions::ToStringWithSuffix(int num) {
  const std::string text = std::to_string(num);
  const std::string_view view(text);
  // Tested before the single last digit: 111 ends in "11" and gives "111th", where the next test
  // alone would give "111st".
  if (view.ends_with("11") || view.ends_with("12") || view.ends_with("13")) return text + "th";
  if (view.ends_with("1")) return text + "st";
  if (view.ends_with("2")) return text + "nd";
  if (view.ends_with("3")) return text + "rd";
  return text + "th";
}

std::string QvIntegerExtensions::ToDisplay(int num) { return platform::NumberFormat::ToString(num, "N0", ci()); }
