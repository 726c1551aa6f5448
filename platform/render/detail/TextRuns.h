#pragma once
// Text components as styled runs for GlRenderer::DrawTextRuns. Private to platform/render.

#include <string_view>
#include <vector>

#include "platform/render/GlRenderer.h"

namespace platform {

class TextBase;

namespace detail {

// Rich text as runs: <b>, <color=#RRGGBB[AA]> or a colour name, <size=N> (N% of the base size) and their closing
// tags style the text; other tags (<i>, <u>, ...) are dropped, as the parsed text drops them. The base colour's
// alpha fades every run (a disabled control's look).
std::vector<TextRun> ParseRichText(std::string_view text, const Color& base, float size);

// What a text component shows, with its colour and size.
std::vector<TextRun> RunsOf(const TextBase& text);

}  // namespace detail
}  // namespace platform
