#include "toolkit/online/AnalyticsJsonWriter.h"

#include <charconv>
#include <cmath>

namespace Qorvin::Tessarel {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at text[i], or 0 with bad set to the bytes to replace.
size_t ValidSequence(std::string_view text, size_t i, size_t& bad) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    bad = 1;
    return 0;
  }
  // The longest valid start of the sequence is replaced as one character.
  for (size_t k = 1; k < length; ++k) {
    if (i + k >= text.size()) {
      bad = k;
      return 0;
    }
    const unsigned char c = byte(k);
    const bool ok = k == 1 ? (c >= low && c <= high) : IsContinuation(c);
    if (!ok) {
      bad = k;
      return 0;
    }
  }
  return length;
}

}  // namespace

void AnalyticsJsonWriter::String(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  size_t run = 0;  // start of the pending run of bytes copied as they are
  size_t i = 0;
  const auto flush = [&](size_t end) { out.append(text.data() + run, end - run); };
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Printable ASCII and valid UTF-8 join the pending run; only what must change is written piece by piece.
    if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      size_t bad = 0;
      if (const size_t length = ValidSequence(text, i, bad)) {
        i += length;
        continue;
      }
      // JSON text must be UTF-8: one broken sequence would spoil the whole report.
      flush(i);
      out.append(kReplacement);
      i += bad;
      run = i;
      continue;
    }
    flush(i);
    switch (c) {
      case '"':
        out.append("\\\"");
        break;
      case '\\':
        out.append("\\\\");
        break;
      case '\b':
        out.append("\\b");
        break;
      case '\f':
        out.append("\\f");
        break;
      case '\n':
        out.append("\\n");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '\t':
        out.append("\\t");
        break;
      default: {
        const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out.append(escaped, sizeof(escaped));
      }
    }
    ++i;
    run = i;
  }
  flush(i);
  out.push_back('"');
}

void AnalyticsJsonWriter::NullableString(std::string& out, const std::optional<std::string>& text) {
  if (text)
    String(out, *text);
  else
    Null(out);
}

void AnalyticsJsonWriter::Integer(std::string& out, int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

void AnalyticsJsonWriter::Bool(std::string& out, bool value) { out.append(value ? "true" : "false"); }

void AnalyticsJsonWriter::Float(std::string& out, float value) {
  if (!std::isfinite(value)) {
    // JSON has no infinity or NaN; the JSON library writes null for them too.
    Null(out);
    return;
  }
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

void AnalyticsJsonWriter::Null(std::string& out) { out.append("null"); }

}  // namespace Qorvin::Tessarel
