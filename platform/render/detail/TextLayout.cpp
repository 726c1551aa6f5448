#include "platform/render/detail/TextLayout.h"

#include <algorithm>

namespace platform::detail {
namespace {

// One word, one stretch of spaces, or a line break, in the style of its run.
struct Piece {
  std::string_view text;
  size_t run = 0;
  bool space = false;
  bool newline = false;
};

std::vector<Piece> SplitRuns(const std::vector<TextRun>& runs) {
  std::vector<Piece> out;
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string_view t = runs[r].text;
    size_t i = 0;
    while (i < t.size()) {
      if (t[i] == '\n') {
        out.push_back({{}, r, false, true});
        ++i;
        continue;
      }
      const bool space = t[i] == ' ';
      size_t j = i;
      while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
      out.push_back({t.substr(i, j - i), r, space, false});
      i = j;
    }
  }
  return out;
}

struct Segment {
  std::string text;
  size_t run = 0;
  float width = 0.f;
};

struct Line {
  std::vector<Segment> segments;
  float width = 0.f, height = 0.f, ascent = 0.f;
  bool wrapped = false;  // begun by wrapping rather than by a line break
};

}  // namespace

TextLayout LayOutText(const std::vector<TextRun>& runs, const Vector2& boxSize, TextAlign align, FontMetrics& fonts) {
  const float boxW = std::max(boxSize.x, 1e-3f), boxH = std::max(boxSize.y, 1e-3f);
  const float alignX = align == TextAlign::Left ? 0.f : align == TextAlign::Center ? 0.5f : 1.f;
  TextLayout out;
  out.end = {boxW * alignX, boxH * 0.5f};
  if (runs.empty()) return out;
  std::vector<LineMetrics> metrics;
  metrics.reserve(runs.size());
  for (const TextRun& run : runs) {
    const auto m = fonts.Metrics(run);
    if (!m) return out;
    metrics.push_back(*m);
  }

  // Greedy wrapping at spaces; a word wider than the box gets a line of its own.
  std::vector<Line> lines(1);
  size_t lastRun = 0;
  for (const Piece& p : SplitRuns(runs)) {
    lastRun = p.run;
    if (p.newline) {
      if (lines.back().height == 0.f) lines.back().height = metrics[p.run].lineSkip;
      lines.emplace_back();
      continue;
    }
    const float w = fonts.Width(p.text, runs[p.run]);
    Line* line = &lines.back();
    // A thousandth of slack: a line that fits but for rounding stays one line.
    if (!p.space && !line->segments.empty() && line->width + w > boxW * 1.001f) {
      while (!line->segments.empty() && line->segments.back().text.find_first_not_of(' ') == std::string::npos) {
        line->width -= line->segments.back().width;
        line->segments.pop_back();
      }
      lines.emplace_back().wrapped = true;
      line = &lines.back();
    }
    if (p.space && line->segments.empty() && line->wrapped) continue;  // the space the line was broken at
    line->segments.push_back({std::string(p.text), p.run, w});
    line->width += w;
    line->height = std::max(line->height, metrics[p.run].lineSkip);
    line->ascent = std::max(line->ascent, metrics[p.run].ascent);
  }
  if (lines.back().height == 0.f) lines.back().height = metrics[lastRun].lineSkip;

  // Pieces of one style side by side are measured (and drawn) as one, so kerning across them holds.
  float blockW = 0.f, blockH = 0.f;
  for (Line& line : lines) {
    std::vector<Segment> merged;
    for (Segment& s : line.segments) {
      if (!merged.empty() && merged.back().run == s.run)
        merged.back().text += s.text;
      else
        merged.push_back(std::move(s));
    }
    line.width = 0.f;
    for (Segment& s : merged) line.width += (s.width = fonts.Width(s.text, runs[s.run]));
    line.segments = std::move(merged);
    blockW = std::max(blockW, line.width);
    blockH += line.height;
  }
  // Text too big for its box shrinks as a whole to fit it; it never grows.
  const float fit = std::min({1.f, blockW > 0.f ? boxW / blockW : 1.f, blockH > 0.f ? boxH / blockH : 1.f});
  out.scale = fit;

  float y = (boxH - blockH * fit) * 0.5f;
  for (Line& line : lines) {
    PlacedLine& placed = out.lines.emplace_back();
    placed.top = y;
    placed.height = line.height * fit;
    placed.width = line.width * fit;
    float x = (boxW - placed.width) * alignX;
    for (Segment& s : line.segments) {
      const float top = y + (line.ascent - metrics[s.run].ascent) * fit;
      placed.pieces.push_back({std::move(s.text), s.run, x, top, s.width * fit});
      x += s.width * fit;
    }
    out.end = {x, y + placed.height * 0.5f};
    y += placed.height;
  }
  return out;
}

}  // namespace platform::detail
