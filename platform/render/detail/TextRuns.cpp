/*
 * Turns a text component into a flat list of styled runs. RunsOf picks the path: rich text goes
 * through ParseRichText, other non-empty text becomes one run. The parser scans once, keeping a
 * stack of colours, a stack of sizes and a bold depth, and closes the pending run at each tag.
 */
#include "platform/render/detail/TextRuns.h"

#include <charconv>
#include <string>

#include "platform/ui/ColorUtility.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace platform::detail {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
  return s;
}

// Quotes are trimmed first, and the whole rest must be a number above 0. With base 20, "150%"
// gives 30 and "24" gives 24; "24px" fails and leaves out untouched.
bool ParseSize(std::string_view v, float base, float& out) {
  v = Trim(v);
  const bool percent = !v.empty() && v.back() == '%';
  if (percent) v.remove_suffix(1);
  float n = 0.f;
  const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
  if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !(n > 0.f)) return false;
  out = percent ? base * n / 100.f : n;
  return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const Color& base, float size) {
  // The bottom entry is the component's own style and is never popped, so back() stays valid
  // however many closing tags arrive.
  std::vector<Color> colors{base};
  std::vector<float> sizes{size};
  int bold = 0;
  std::vector<TextRun> runs;
  std::string pending;
  const auto flush = [&] {
    if (pending.empty()) return;
    runs.push_back(TextRun{std::move(pending), colors.back(), sizes.back(), bold > 0});
    pending.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      // A tag is <name...> or </name>: a lone '<' or "< " is text.
      if (close != std::string_view::npos && close > i + 1 && text[i + 1] != ' ') {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        const bool ending = tag.front() == '/';
        const std::string_view body = ending ? tag.substr(1) : tag;
        const size_t eq = body.find('=');
        const std::string_view name = Trim(body.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
        // Text gathered so far must leave in the old style before the tag changes it.
        flush();
        if (name == "b") {
          bold += ending ? (bold > 0 ? -1 : 0) : 1;
        } else if (name == "color") {
          Color c;
          if (ending) {
            if (colors.size() > 1) colors.pop_back();
          } else if (ColorUtility::TryParseHtmlString(Trim(value), c)) {
            // At base alpha 0.5, an opaque tag colour comes out at 0.5.
            c.a *= base.a;
            colors.push_back(c);
          }
        } else if (name == "size") {
          float s = 0.f;
          if (ending) {
            // Percentages take the component's size, not the enclosing tag's, so nested ones don't
            // compound.
            if (sizes.size() > 1) sizes.pop_back();
          } else if (ParseSize(value, size, s)) {
            sizes.push_back(s);
          }
        }
        i = close;
        continue;
      }
    }
    pending += text[i];
  }
  flush();
  return runs;
}

std::vector<TextRun> RunsOf(const TextBase& text) {
  const Color color = text.effectiveColor();
  if (const auto* rich = dynamic_cast<const RichText*>(&text); rich && rich->richText)
    return ParseRichText(text.text(), color, text.fontSize);
  if (text.text().empty()) return {};
  return {TextRun{text.text(), color, text.fontSize, false}};
}

}  // namespace platform::detail
