#pragma once
// The compact JSON pieces the session report is written with: no whitespace between tokens, members in
// the order the caller writes them, nulls written, standard string escaping. Text that is not valid UTF-8
// has each bad sequence replaced by U+FFFD, so outside data (device texts, deep-link values) can never
// lose a report.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Qorvin::Tessarel {

class AnalyticsJsonWriter {
 public:
  AnalyticsJsonWriter() = delete;

  // A JSON string with its quotes.
  static void String(std::string& out, std::string_view text);
  // A string, or null when there is none.
  static void NullableString(std::string& out, const std::optional<std::string>& text);
  static void Integer(std::string& out, int64_t value);
  static void Bool(std::string& out, bool value);
  // The shortest decimal text that reads back as the same single-precision value; null when not finite.
  static void Float(std::string& out, float value);
  static void Null(std::string& out);
  // Raw text already in JSON form (member names with their quotes and colon, braces, commas).
  static void Raw(std::string& out, std::string_view json) { out.append(json); }
};

}  // namespace Qorvin::Tessarel
